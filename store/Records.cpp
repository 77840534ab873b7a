/*
 * Fills the header's table and column names into the two SELECT texts.
 */
#include "store/Records.h"

namespace Records {

QString SelectAll()
{
    return QStringLiteral("Select * from %1").arg(Table);
}

QString SelectFields()
{
    return QStringLiteral("Select %1,%2,%3 from %4").arg(IdColumn, TitleColumn, ContentColumn, Table);
}

}  // namespace Records
