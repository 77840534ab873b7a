#pragma once
// The record table of a Kelvaro database, named here once for the program and
// its tools: the table, its columns and their positions in the list's
// statements, and those statements.

#include <QString>
#include <QStringView>

namespace Records {

inline constexpr QStringView Table = u"data";
inline constexpr QStringView IdColumn = u"编号";
inline constexpr QStringView TitleColumn = u"标题";
inline constexpr QStringView ContentColumn = u"内容";

// The fields' positions in a result of SelectFields (and of SelectAll, the
// table holding just these columns in this order).
inline constexpr int IdField = 0;
inline constexpr int TitleField = 1;
inline constexpr int ContentField = 2;

// "Select * from data": every record, as start-up and a search without hits list them.
QString SelectAll();
// "Select 编号,标题,内容 from data": every record with its fields by name, as
// the refresh lists them; a search adds its condition to it.
QString SelectFields();

}  // namespace Records
