/*
 * Picks a Chinese script from a locale name or the environment and converts simplified text into
 * it with an OpenCC library opened at run time. Convert hands back Simplified or empty text
 * untouched; otherwise it asks conversion(), which waits on a process-wide future keyed by data
 * folder and script and remembers the answer. Prepare starts the same future without waiting, so
 * calling it first is optional and only moves the delay. A load that fails is remembered as a null
 * converter, and later texts then come back as stored.
 */
#include "text/ReaderScript.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <opencc/opencc.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <dlfcn.h>

namespace {

// OpenCC's C interface, taken from the library when first wanted.
struct OpenccLibrary {
    // decltype takes the signatures from OpenCC's header without calling anything, so the
    // functions are reached through dlsym alone.
    decltype(&opencc_open) open = nullptr;
    decltype(&opencc_close) close = nullptr;
    decltype(&opencc_convert_utf8) convert = nullptr;
    decltype(&opencc_convert_utf8_free) free = nullptr;
    decltype(&opencc_error) error = nullptr;
};

template <typename Function>
bool Take(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Opened once for the process and kept open: a converter made from it may
// live as long as the process. Null, with the reason, where it cannot be.
const OpenccLibrary* Opencc(std::string& failure)
{
    // A static local is initialised once even when two loading threads arrive together, the second
    // waiting for the first. An empty string in the pair means success; a failure is kept as well,
    // so the library is not tried again.
    static const std::pair<OpenccLibrary, std::string> opened = []() -> std::pair<OpenccLibrary, std::string> {
        // RTLD_NOW resolves the library's functions here, so an unresolved one fails this open and
        // not a later conversion.
        void* library = dlopen("libopencc.so.1.1", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return {{}, dlerror()};
        OpenccLibrary found;
        if (!Take(library, "opencc_open", found.open) || !Take(library, "opencc_close", found.close)
            || !Take(library, "opencc_convert_utf8", found.convert)
            || !Take(library, "opencc_convert_utf8_free", found.free) || !Take(library, "opencc_error", found.error))
            return {{}, "libopencc.so.1.1 lacks OpenCC's C interface"};
        return {found, {}};
    }();
    failure = opened.second;
    return opened.second.empty() ? &opened.first : nullptr;
}

// Everything but Taiwan gets the Hong Kong file, so Simplified must not come this far; Prepare and
// Convert both stop it.
const char* ConfigurationOf(ReaderScript script)
{
    return script == ReaderScript::Taiwan ? "s2tw.json" : "s2hk.json";
}

void Report(const QString& what)
{
    std::fprintf(stderr, "kelvaro: %s; the records are shown as stored\n", what.toLocal8Bit().constData());
}

// An unset locale counts as C, and so does C.UTF-8 once cut at the dot; UserScript then ignores
// LANGUAGE.
bool IsCLocale(QStringView locale)
{
    const QStringView name = locale.left(locale.indexOf(QLatin1Char('.')));
    return name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX");
}

}  // namespace

ReaderScript ScriptOfLocale(QStringView locale)
{
    // Language and territory only: the code set and modifier do not change
    // the script.
    qsizetype end = 0;
    while (end < locale.size() && locale[end] != QLatin1Char('.') && locale[end] != QLatin1Char('@'))
        ++end;
    // "zh-HK.UTF-8" is cut to "zh-HK" and becomes "zh_hk", so either separator and any letter case
    // meet the same comparisons.
    QString name = locale.left(end).toString().toLower();
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    if (name == QLatin1String("zh_tw"))
        return ReaderScript::Taiwan;
    if (name == QLatin1String("zh_hk") || name == QLatin1String("zh_mo"))
        return ReaderScript::HongKong;
    return ReaderScript::Simplified;
}

ReaderScript UserScript()
{
    QString locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qEnvironmentVariable(variable);
        if (!locale.isEmpty())
            break;
    }
    const QString languages = qEnvironmentVariable("LANGUAGE");
    // With LANG=en_US.UTF-8, LANGUAGE=zh_TW:en gives Taiwan; with LANG=C it is passed over and the
    // result is Simplified.
    if (!languages.isEmpty() && !IsCLocale(locale))
        return ScriptOfLocale(languages.section(QLatin1Char(':'), 0, 0));
    return ScriptOfLocale(locale);
}

// One loaded OpenCC converter.
class ScriptConverter::Conversion {
public:
    Conversion(const OpenccLibrary& library, opencc_t converter) : library_(library), converter_(converter) {}
    ~Conversion() { library_.close(converter_); }
    // The destructor closes the converter, so a copy would close it a second time.
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    QString convert(const QString& text) const
    {
        const QByteArray utf8 = text.toUtf8();
        char* converted = library_.convert(converter_, utf8.constData(), static_cast<size_t>(utf8.size()));
        if (!converted) {
            // exchange returns the earlier value, so one caller alone sees false and reports, even
            // when converters on several threads share this object.
            if (!failed_.exchange(true))
                Report(QStringLiteral("OpenCC could not convert a text (%1)").arg(QString::fromUtf8(library_.error())));
            return text;
        }
        // Copied before the release below, since the buffer is OpenCC's and goes back through its
        // own free function.
        QString shown = QString::fromUtf8(converted);
        library_.free(converted);
        return shown;
    }

    // Null where it cannot be loaded, said on standard error.
    static std::shared_ptr<const Conversion> Load(const QString& dataFolder, ReaderScript script)
    {
        std::string failure;
        const OpenccLibrary* library = Opencc(failure);
        if (!library) {
            Report(QStringLiteral("OpenCC cannot be loaded (%1)").arg(QString::fromLocal8Bit(failure.c_str())));
            return nullptr;
        }
        const QString configuration = QDir(dataFolder).filePath(QString::fromLatin1(ConfigurationOf(script)));
        // OpenCC answers a failed open with (opencc_t)-1.
        const opencc_t converter = library->open(QFile::encodeName(configuration).constData());
        if (!converter || reinterpret_cast<std::intptr_t>(converter) == -1) {
            Report(
                QStringLiteral("OpenCC cannot read %1 (%2)").arg(configuration, QString::fromUtf8(library->error())));
            return nullptr;
        }
        return std::make_shared<const Conversion>(*library, converter);
    }

private:
    const OpenccLibrary& library_;
    opencc_t converter_;
    mutable std::atomic<bool> failed_{false};
};

ScriptConverter::ScriptConverter(QString dataFolder)
    : dataFolder_(dataFolder.isEmpty() ? QStringLiteral(KELVARO_OPENCC_DATA_DIR) : std::move(dataFolder))
{
}

ScriptConverter::~ScriptConverter() = default;

ScriptConverter::Loaded ScriptConverter::SharedLoad(const QString& dataFolder, ReaderScript script)
{
    // Kept until the process ends, as the converters' pointers into them are.
    static std::mutex guard;
    static std::map<std::pair<QString, ReaderScript>, Loaded> loads;
    const std::lock_guard<std::mutex> hold(guard);
    // A new key gets an empty future, whose valid() is false; that marks the first request, and
    // later ones find the load already started.
    Loaded& loaded = loads[{dataFolder, script}];
    // launch::async starts the work at once; a deferred load would wait for get() and leave
    // Prepare without effect.
    if (!loaded.valid())
        loaded = std::async(std::launch::async, &Conversion::Load, dataFolder, script).share();
    // The caller gets a copy and waits on it after the lock is released, so a slow load does not
    // hold up requests for another script.
    return loaded;
}

void ScriptConverter::Prepare(ReaderScript script)
{
    if (script != ReaderScript::Simplified)
        SharedLoad(dataFolder_, script);
}

const ScriptConverter::Conversion* ScriptConverter::conversion(ReaderScript script)
{
    // The enumerator is the index, Taiwan 1 and HongKong 2, so a further script needs longer
    // arrays in the class.
    const auto at = static_cast<size_t>(script);
    // known_ tells a load not yet asked for from one that failed, as both leave a null pointer.
    // The raw pointer stays good because the future in SharedLoad's map owns the conversion.
    if (!known_.at(at)) {
        conversions_.at(at) = SharedLoad(dataFolder_, script).get().get();
        known_.at(at) = true;
    }
    return conversions_.at(at);
}

QString ScriptConverter::Convert(const QString& text, ReaderScript script)
{
    if (script == ReaderScript::Simplified || text.isEmpty())
        return text;
    const Conversion* converter = conversion(script);
    return converter ? converter->convert(text) : text;
}
