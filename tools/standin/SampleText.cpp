/*
 * Builds a text of an exact byte length in code page 936. TextBuilder starts with an opening, adds
 * randomly drawn sentences while they fit, then fills the rest with closings whose lengths are
 * known. BuildSampleText() tries the openings in order and starts a new builder for each, until
 * one comes out exact. Lengths are counted in encoded bytes, not characters, and include the break
 * in front of each later part.
 */
#include "SampleText.h"

#include "system/CodePage.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const QString kBreak = QStringLiteral("<br>");

// Placeholders: {T} the title, {N} the sentence number, {ID} the record number.
// The openings go from the fullest to the shortest that still names the title.
constexpr std::array kOpenings = {
    u"本条为示例内容，不是“{T}”条目的真实资料。",
    u"“{T}”：本条为示例内容。",
    u"{T}姓示例",
};

// The generator picks by index modulo the array size, so adding, removing or moving an entry
// changes the texts a seed produces.
constexpr std::array kSentences = {
    u"“{T}”条目的正文在这里只用示例文字代替。",
    u"正式资料中，这一处会叙述“{T}”的来源。",
    u"正式资料中，这一处会列出“{T}”的分布地区。",
    u"正式资料中，这一处会介绍历代以“{T}”为姓的人物。",
    u"郡望、堂号与迁徙，在示例版本里只保留位置。",
    u"Sample：这一句含有英文单词，供关键字查找使用。",
    u"这段文字由程序生成，每次生成的结果完全相同。",
    u"句与句之间的换行标记，显示时会被去掉。",
    u"示例内容的长短各不相同，用来检验列表与正文的显示。",
    u"如需查阅“{T}”的真实资料，请换用正式的数据库。",
    u"本段只是占位文字，没有任何史料价值。",
    u"Sample text, not real data.",
    u"第{N}句：示例文字，用来撑开较长的条目。",
    u"条目编号为{ID}，标题为“{T}”。",
};

// Closing sentences of 4 to 11 bytes (8 to 15 with their break), so that any
// remainder of 8 bytes or more comes out exact; the five-digit record number
// gives the odd lengths.
constexpr std::array kClosings = {
    u"完。", u"{ID}", u"示例。", u"{ID}。", u"（示例）", u"（{ID}）", u"此为示例。", u"编号{ID}。",
};

constexpr std::size_t kBreakBytes = 4;
// Closings of 4 to 11 bytes plus the 4 of their break.
constexpr std::size_t kShortestClosing = 8;
constexpr std::size_t kLongestClosing = 15;
constexpr int kTriesPerSentence = 4;

class TextBuilder {
public:
    TextBuilder(const QString& title, int id, std::size_t limit)
        : title_(TitleInText(title)), id_(QString::number(id)), limit_(limit)
    {
        // Files each closing under its length: "{ID}。" has 7 bytes, 11 with the break, and goes to
        // index 3. A four-digit id would make two closings share a slot and leave others empty,
        // which the check below turns into an error.
        for (const char16_t* closing : kClosings) {
            const QString sentence = expand(closing);
            closings_.at(GbkLength(sentence) + kBreakBytes - kShortestClosing) = sentence;
        }
        for (const QString& closing : closings_)
            if (closing.isEmpty())
                throw std::runtime_error("the closing sentences leave a length uncovered");
    }

    bool start(const char16_t* opening) { return add(expand(opening), 0); }

    void addSentences(SplitMix64& rng)
    {
        // Stops after four misses in a row; a sentence that fits resets the count. Each success
        // uses up bytes, so the loop ends.
        for (int misses = 0; misses < kTriesPerSentence;)
            misses = add(expand(kSentences[rng.below(kSentences.size())]), kBreakBytes) ? 0 : misses + 1;
    }

    // Closes the text at exactly the limit if the bytes left allow it, dropping
    // body sentences while they leave a remainder no closing fills.
    bool finish()
    {
        // One to seven bytes are too few for a closing, so sentences are given back until the rest
        // is zero or at least eight. With only the opening left this fails, and the caller goes on
        // to a shorter one.
        while (left() != 0 && left() < kShortestClosing)
            if (!dropLast())
                return false;
        // Always leaves at least 8 bytes for the next closing: 20 left takes 12 and leaves 8, 30
        // left takes 14, then 8, then 8.
        while (left() > kLongestClosing)
            addClosing(std::min(kLongestClosing - 1, left() - kShortestClosing));
        if (left() != 0)
            addClosing(left());
        return true;
    }

    QString text() const { return parts_.join(kBreak); }

private:
    QString expand(const char16_t* pattern) const
    {
        return QString::fromUtf16(pattern)
            .replace(QStringLiteral("{T}"), title_)
            .replace(QStringLiteral("{N}"), QString::number(parts_.size() + 1))
            .replace(QStringLiteral("{ID}"), id_);
    }

    // Cannot wrap below zero, because add() refuses anything longer than this.
    std::size_t left() const { return limit_ - length_; }

    bool add(const QString& sentence, std::size_t breakBytes)
    {
        const std::size_t bytes = GbkLength(sentence) + breakBytes;
        if (bytes > left())
            return false;
        parts_.append(sentence);
        lengths_.push_back(bytes);
        length_ += bytes;
        return true;
    }

    void addClosing(std::size_t bytes) { add(closings_.at(bytes - kShortestClosing), kBreakBytes); }

    bool dropLast()
    {
        // The opening is never dropped, as it carries the title.
        if (parts_.size() < 2)
            return false;
        parts_.removeLast();
        length_ -= lengths_.back();
        lengths_.pop_back();
        return true;
    }

    QString title_;
    QString id_;
    std::size_t limit_;
    std::array<QString, kLongestClosing - kShortestClosing + 1> closings_;
    QStringList parts_;
    std::vector<std::size_t> lengths_;
    std::size_t length_ = 0;
};

}  // namespace

std::size_t GbkLength(const QString& text)
{
    const std::optional<std::string> gbk = AnsiFromTextStrict(text);
    if (!gbk)
        throw std::runtime_error("text outside code page 936: " + text.toStdString());
    return gbk->size();
}

QString TitleInText(const QString& title)
{
    QString text = title;
    return text.replace(QStringLiteral("\r\n"), QString()).replace(u'\u3000', u'、');
}

QString BuildSampleText(const QString& title, int id, std::size_t gbkBytes, SplitMix64& rng)
{
    // For 8 bytes and a title of one Chinese character only the last opening fits, 2 + 6 bytes,
    // and nothing remains to fill. A failed attempt has already advanced rng, so the next one
    // draws other sentences, though the same ones on every run.
    for (const char16_t* opening : kOpenings) {
        TextBuilder builder(title, id, gbkBytes);
        if (!builder.start(opening))
            continue;
        builder.addSentences(rng);
        if (builder.finish())
            return builder.text();
    }
    throw std::runtime_error("no sample text fits in " + std::to_string(gbkBytes) + " bytes");
}
