// The reader's script from the locale, and the stored texts converted into
// it by OpenCC at run time, or left as they are where OpenCC cannot be had.

#include "text/ReaderScript.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Language and territory must both fit: "en_HK" is not Chinese and "zh_TWX" only begins like
// Taiwan, so both get the default, Simplified. Case does not matter, a hyphen serves as well as an
// underscore, and anything from a dot or an at sign on is ignored.
TEST(ReaderScript, ComesFromTheLocalesLanguageAndTerritory)
{
    const std::map<std::string, ReaderScript> cases = {
        {"zh_TW.UTF-8", ReaderScript::Taiwan},
        {"zh_TW", ReaderScript::Taiwan},
        {"zh-tw", ReaderScript::Taiwan},
        {"zh_HK.UTF-8", ReaderScript::HongKong},
        {"zh_MO@euro", ReaderScript::HongKong},
        {"zh_CN.UTF-8", ReaderScript::Simplified},
        {"zh_SG.UTF-8", ReaderScript::Simplified},
        {"zh", ReaderScript::Simplified},
        {"en_HK.UTF-8", ReaderScript::Simplified},
        {"C", ReaderScript::Simplified},
        {"", ReaderScript::Simplified},
        {"zh_TWX", ReaderScript::Simplified},
    };
    for (const auto& [locale, script] : cases)
        EXPECT_EQ(ScriptOfLocale(QString::fromStdString(locale)), script) << locale;
}

// Sets the locale variables for the test's life, then puts them back.
class Locale {
public:
    // A null pointer removes the variable. All four are set or removed each time, so nothing from
    // the environment the tests run in can reach the result.
    Locale(const char* all, const char* messages, const char* lang, const char* language)
    {
        for (const auto& [name, value] : {std::pair{"LC_ALL", all}, std::pair{"LC_MESSAGES", messages},
                                          std::pair{"LANG", lang}, std::pair{"LANGUAGE", language}}) {
            // The old value has to be read before the lines below overwrite it.
            saved_[name] = qgetenv(name);
            had_[name] = qEnvironmentVariableIsSet(name);
            if (value)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }
    ~Locale()
    {
        for (const auto& [name, value] : saved_)
            if (had_[name])
                qputenv(name.c_str(), value);
            else
                qunsetenv(name.c_str());
    }
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;

private:
    // Both maps are filled with the same four names, so each saved value has its flag.
    std::map<std::string, QByteArray> saved_;
    std::map<std::string, bool> had_;
};

// LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE then overrides the locale found, and the
// first entry of its list counts: "zh_TW:zh_CN" gives Taiwan although LANG says zh_CN. With a C
// locale it has no say.
TEST(ReaderScript, IsTheUsersAsGettextFindsTheLanguageOfMessages)
{
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
        ReaderScript script;
    } cases[] = {
        {nullptr, nullptr, "zh_TW.UTF-8", nullptr, ReaderScript::Taiwan},
        {nullptr, nullptr, nullptr, nullptr, ReaderScript::Simplified},
        {"zh_CN.UTF-8", nullptr, "zh_TW.UTF-8", nullptr, ReaderScript::Simplified},
        {nullptr, "zh_HK.UTF-8", "zh_CN.UTF-8", nullptr, ReaderScript::HongKong},
        {nullptr, nullptr, "zh_CN.UTF-8", "zh_TW:zh_CN", ReaderScript::Taiwan},
        {nullptr, nullptr, "C.UTF-8", "zh_TW", ReaderScript::Simplified},  // gettext ignores LANGUAGE in C
    };
    for (const auto& c : cases) {
        // Lives for one round of the loop, so UserScript has to look at the environment anew at
        // every call; an answer kept from the first case would fail the next.
        const Locale locale(c.all, c.messages, c.lang, c.language);
        EXPECT_EQ(UserScript(), c.script) << (c.lang ? c.lang : "") << " " << (c.language ? c.language : "");
    }
}

// The text holds 发 twice: it becomes 髮 in the word for hair and 發 in the word for development,
// which a character-by-character table could not decide. 软件 turns into 軟件, the same word in other
// characters, not the word usual in Taiwan. 里 shows the two scripts apart, 裡 for Taiwan and 裏 for
// Hong Kong.
TEST(ScriptConverter, ConvertsPhraseByPhraseLeavingTheVocabularyAsWritten)
{
    ScriptConverter converter;
    // Only Taiwan is prepared. The Hong Kong conversion below works without it, so Prepare is not
    // a condition for Convert.
    converter.Prepare(ReaderScript::Taiwan);
    const QString stored = QStringLiteral("陈姓：头发与发展，软件，里面。");
    EXPECT_EQ(converter.Convert(stored, ReaderScript::Taiwan), QStringLiteral("陳姓：頭髮與發展，軟件，裡面。"));
    EXPECT_EQ(converter.Convert(stored, ReaderScript::HongKong), QStringLiteral("陳姓：頭髮與發展，軟件，裏面。"));
    // Stored texts are in simplified characters already, so this script gives them back unchanged.
    EXPECT_EQ(converter.Convert(stored, ReaderScript::Simplified), stored);
    // Line breaks, Latin text and what has no other form pass through.
    EXPECT_EQ(converter.Convert(QStringLiteral("Chen\r\n陈\n"), ReaderScript::Taiwan), QStringLiteral("Chen\r\n陳\n"));
}

TEST(ScriptConverter, ShowsTheStoredTextWhereOpenccsDataIsMissingOrUnreadable)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A configuration that is not one, and none at all for Hong Kong.
    QFile broken(QDir(folder.path()).filePath(QStringLiteral("s2tw.json")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ not json");
    // Closed before the converter is made, so that the broken content is on disk when it is read.
    broken.close();
    ScriptConverter converter(folder.path());
    const QString stored = QStringLiteral("陈姓源流");
    // Capturing starts before the first conversion, because that is when a failure to load may be
    // reported.
    testing::internal::CaptureStderr();
    // Three rounds over two scripts make six failed conversions, yet only two lines may be
    // written. A failure must therefore be remembered for each script separately.
    for (int again = 0; again < 3; ++again) {
        EXPECT_EQ(converter.Convert(stored, ReaderScript::Taiwan), stored);
        EXPECT_EQ(converter.Convert(stored, ReaderScript::HongKong), stored);
    }
    // Said once a script, not at every text.
    const QStringList said =
        QString::fromStdString(testing::internal::GetCapturedStderr()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Asserted, because the next lines index both entries. Taiwan's comes first, as it is
    // converted first.
    ASSERT_EQ(said.size(), 2) << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("s2tw.json"))) << said[0].toStdString();
    EXPECT_TRUE(said[1].contains(QStringLiteral("s2hk.json"))) << said[1].toStdString();
}

}  // namespace
