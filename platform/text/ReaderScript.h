#pragma once
// The script a reader reads Chinese in, and the stored texts (simplified)
// shown in it through OpenCC's phrase-aware conversions (s2tw, s2hk: 头发
// becomes 頭髮 and 发展 發展, the vocabulary left as written). OpenCC is
// loaded at run time, and only once a conversion is first asked for, so that
// a reader of the stored script loads none of it.

#include <QString>
#include <QStringView>

#include <array>
#include <future>
#include <memory>

enum class ReaderScript { Simplified, Taiwan, HongKong };

// The script of a locale name ("zh_TW.UTF-8", "zh-HK", "zh_MO@euro"):
// Taiwan's standard forms, Hong Kong's (also Macau's), or else the stored one.
ReaderScript ScriptOfLocale(QStringView locale);
// The user's, from the locale that names the language of messages, found as
// gettext finds it: LC_ALL, LC_MESSAGES, LANG, and LANGUAGE's first entry
// before them unless that locale is C or POSIX.
ReaderScript UserScript();

class ScriptConverter {
public:
    // dataFolder holds OpenCC's configurations (s2tw.json, s2hk.json) and
    // the dictionaries they name; by default, where Debian installs them.
    explicit ScriptConverter(QString dataFolder = {});
    ~ScriptConverter();
    ScriptConverter(const ScriptConverter&) = delete;
    ScriptConverter& operator=(const ScriptConverter&) = delete;

    // Starts loading the conversion into script on another thread, so that
    // the first Convert finds it ready; nothing for Simplified. A conversion
    // is loaded once for the process: every converter of the same data
    // folder shares it, so one made early can start the load for the rest.
    void Prepare(ReaderScript script);
    // text in script. The stored script, or a conversion that cannot be
    // loaded (OpenCC or its data missing or unreadable: said once on standard
    // error), gives text as it is. For the thread that made the converter.
    QString Convert(const QString& text, ReaderScript script);

private:
    class Conversion;
    using Loaded = std::shared_future<std::shared_ptr<const Conversion>>;
    // The process's load of the conversion, started if it was not.
    static Loaded SharedLoad(const QString& dataFolder, ReaderScript script);
    const Conversion* conversion(ReaderScript script);

    QString dataFolder_;
    // What this converter has had of the process's loads: a conversion, or
    // null where it cannot be loaded.
    std::array<bool, 3> known_{};
    std::array<const Conversion*, 3> conversions_{};
};
