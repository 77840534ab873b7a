#pragma once
// A cell that cannot be read, as statements see it: a blob of its own shape,
// so that a statement goes on past the row instead of failing whole, and the
// reader of its result tells it from every value and raises the damage there.
// Its bytes are none that UTF-8 text or a digit is made of, so that no term a
// search compares matches it; it carries the damage's number in the snapshot
// (JetSnapshot::damage).

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <optional>

QByteArray DamagedCellBlob(std::size_t damage);
// The damage a cell's blob stands for; nothing for any other value.
std::optional<std::size_t> DamageOfCell(QByteArrayView blob);
