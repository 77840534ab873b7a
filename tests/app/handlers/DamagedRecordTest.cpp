// A working copy with one record that cannot be read: the list shows every
// other record, the damaged one as such, and says so once, in the window's
// language; the other records show their texts, and a search lists the
// readable hits and says that a record could not be read.

#include "HandlerTestSupport.h"

#include "store/Records.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

constexpr qsizetype kPage = 4096;

unsigned Le16(const QByteArray& bytes, qsizetype at)
{
    return static_cast<unsigned char>(bytes[at])
           | static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

// mdb with the second row of its records table made unreadable (its column
// count one no table has); the table is the one of tableRows rows.
QByteArray WithSecondRowUnreadable(QByteArray mdb, unsigned tableRows)
{
    const auto tdefOf = [&](qsizetype page) { return Le16(mdb, page + 4) | Le16(mdb, page + 6) << 16; };
    std::map<unsigned, unsigned> rows;
    for (qsizetype page = 0; page + kPage <= mdb.size(); page += kPage)
        if (mdb[page] == 1)
            rows[tdefOf(page)] += Le16(mdb, page + 12);
    for (qsizetype page = 0; page + kPage <= mdb.size(); page += kPage) {
        if (mdb[page] != 1 || rows[tdefOf(page)] != tableRows || Le16(mdb, page + 12) < 2)
            continue;
        const qsizetype row = page + (Le16(mdb, page + 16) & 0x1FFF);
        mdb[row] = '\xFF';
        mdb[row + 1] = '\xFF';
        return mdb;
    }
    return {};
}

class DamagedRecord : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        QFile intact(QStringLiteral(HANDLER_RECORDS_MDB));
        ASSERT_TRUE(intact.open(QIODevice::ReadOnly));
        const QByteArray damaged = WithSecondRowUnreadable(intact.readAll(), 11);
        ASSERT_FALSE(damaged.isEmpty()) << "no data page of the records";
        QFile copy(folder.filePath(QStringLiteral("damaged.mdb")));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(damaged) == damaged.size());
        copy.close();
        form = StartFormOn(copy.fileName());
        ShownMessages().clear();
    }
    QString title(int row) const { return form->DBGrid1->model()->index(row, Records::TitleField).data().toString(); }
    // The messages shown once the event loop has run.
    QStringList messagesSoon()
    {
        QTest::qWait(50);
        return messageTexts();
    }

    QTemporaryDir folder;
    std::unique_ptr<TForm1> form;
};

bool SaysDamage(const QString& message)
{
    return message.startsWith(QStringLiteral("数据库已损坏，有信息无法读取，其余信息照常显示。\n"))
           && message.contains(QStringLiteral("data row 2: page "))
           && message.contains(QStringLiteral("slot 1: row counts 65535 columns, its table at most 3"));
}

TEST_F(DamagedRecord, TheListShowsEveryOtherRecordAndSaysSoOnce)
{
    const QStringList titles = {
        QStringLiteral("王"), QStringLiteral("（无法读取）"), QStringLiteral("张"), QStringLiteral("钱"),
        QStringLiteral("孙"), QStringLiteral("周"),           QStringLiteral("吴"), QStringLiteral("郑"),
        QStringLiteral("冯"), QStringLiteral("陈"),           QStringLiteral("褚")};
    ASSERT_EQ(form->ADOQuery1->RecordCount(), titles.size()) << "the status line's count stays the file's";
    for (int row = 0; row < titles.size(); ++row)
        EXPECT_EQ(title(row), titles[row]) << "row " << row;
    const QStringList said = messagesSoon();
    ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
    EXPECT_TRUE(SaysDamage(said[0])) << said[0].toStdString();
    for (int row = 0; row < titles.size(); ++row)
        (void)title(row);
    EXPECT_EQ(messagesSoon().size(), 1) << "said once, however often it is painted";

    ClickRow(*form, 3);
    EXPECT_EQ(form->Memo_Info->Text(), QStringLiteral("满100%返还，折扣5折。"));
    ClickRow(*form, 1);
    EXPECT_EQ(form->Memo_Info->Text(), QStringLiteral("满100%返还，折扣5折。")) << "the text shown stays";
    ASSERT_EQ(messagesSoon().size(), 2);
    EXPECT_TRUE(SaysDamage(messageTexts().last())) << messageTexts().last().toStdString();
}

TEST_F(DamagedRecord, ASearchListsTheReadableHitsAndSaysOneCouldNotBeRead)
{
    form->searchkeyword->SetText(QStringLiteral("王"));
    form->Button_Search->Click();
    EXPECT_EQ(ListedIds(*form), (QList<int>{1})) << "李's text names 王 too, but cannot be read";
    const QStringList said = messagesSoon();
    ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
    EXPECT_TRUE(SaysDamage(said[0])) << said[0].toStdString();

    form->searchkeyword->SetText(QStringLiteral("陈"));
    form->Button_Search->Click();
    EXPECT_EQ(ListedIds(*form), (QList<int>{11}));
    EXPECT_EQ(messagesSoon().size(), 2) << "each search that meets it says so";
}

}  // namespace
