#pragma once
// How long each stand-in text is, in GBK bytes: mostly short, with a long tail up
// to the longest stored text, and one record at each extreme.

#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

// One entry per record in record order; nothing for the record without text.
std::vector<std::optional<std::size_t>> PlanTextSizes(const QStringList& titles);
