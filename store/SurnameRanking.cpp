#include "store/SurnameRanking.h"

#include "store/SearchFolding.h"

#include <QHash>
#include <QStringList>

namespace {

// The commonest surnames of the Chinese mainland by the number of people who
// bear them, most common first, our own table gathered from:
//   - the first hundred: the Ministry of Public Security's household-register
//     report of the year's most common surnames (公安部户政管理研究中心,
//     《二〇二〇年全国姓名报告》, 2021);
//   - the rest: the population studies of Yuan Yida (袁义达、张诚,
//     《中国姓氏：群体遗传和人口分布》, 华东师范大学出版社, 2002; 袁义达、
//     邱家儒, 《中国四百大姓》, 江西人民出版社, 2013), and last the compound
//     surnames in the order of the same studies.
// Beyond the hundredth the places are approximate: the studies' orders differ
// by region and year by a few places, which does not change which of two
// titles that match equally well is the commoner surname.
constexpr const char16_t* kRanking =
    u""
    u"王 李 张 刘 陈 杨 黄 赵 吴 周 徐 孙 马 胡 朱 郭 何 罗 高 林 "
    u"郑 梁 谢 唐 许 冯 宋 韩 邓 彭 曹 曾 田 于 肖 潘 袁 董 叶 杜 "
    u"丁 蒋 程 余 吕 魏 蔡 苏 任 卢 沈 姜 姚 钟 崔 陆 谭 汪 石 付 "
    u"贾 范 金 方 韦 夏 廖 侯 白 孟 邹 秦 尹 江 熊 薛 邱 闫 段 雷 "
    u"季 史 陶 毛 贺 龙 万 顾 关 郝 孔 向 龚 邵 钱 武 黎 常 汤 易 "
    u"乔 赖 文 严 覃 牛 洪 庞 施 俞 莫 殷 倪 甘 包 柳 安 葛 伍 齐 "
    u"聂 左 温 芦 辛 蓝 路 纪 耿 房 焦 兰 柯 尚 申 卓 詹 翟 米 盛 "
    u"管 童 岳 宁 曲 屈 游 饶 鲁 霍 祝 成 阮 邢 欧 滕 丘 骆 鲍 苗 "
    u"凌 靳 褚 樊 舒 柴 裴 单 宫 解 窦 宗 谷 娄 邬 穆 车 全 隋 闵 "
    u"时 景 麦 谈 符 查 蒙 冉 华 卜 池 鄢 刁 储 闻 巫 吉 奚 司 封 "
    u"佟 项 苟 戚 艾 桂 晏 蔺 瞿 尤 阳 沙 惠 卫 幸 银 练 郎 缪 迟 "
    u"和 党 班 厉 连 揭 祁 荣 喻 钮 冷 官 虞 商 郁 云 来 边 费 杭 "
    u"仇 鞠 巩 秋 苑 丛 汝 廉 佘 薄 柏 贝 满 宦 双 战 晋 楚 姬 禹 "
    u"应 隆 狄 屠 桑 井 涂 乐 弓 蒲 祖 寇 尉 师 东 牟 訾 阎 仲 伏 "
    u"匡 卞 昝 燕 宣 扈 经 邸 雍 贲 敖 邰 茅 乜 蓟 芮 岑 鄂 冀 占 "
    u"粟 计 原 慕 农 缑 兆 郜 欧阳 上官 司马 诸葛 东方 皇甫 尉迟 公孙 慕容 长孙 宇文 司徒 "
    u"夏侯 轩辕 令狐 端木 独孤 南宫 西门 万俟 澹台 呼延 鲜于 单于 拓跋 闻人 第五 ";

// The table's surnames, counted as the lookup below splits it.
constexpr int CountNames(const char16_t* text)
{
    int names = 0;
    for (bool inName = false; *text; ++text) {
        const bool space = *text == u' ';
        names += !space && !inName ? 1 : 0;
        inName = !space;
    }
    return names;
}

// The ranks SurnameRank gives (twice a place, one more for another form)
// stay below kUnrankedSurname, and that below the next tier's first rank.
static_assert(2 * (CountNames(kRanking) - 1) + 1 < kUnrankedSurname);

}  // namespace

int SurnameRank(const QString& title, const QString& foldedTitle)
{
    struct Ranks {
        QHash<QString, int> asWritten;
        QHash<QString, int> folded;
    };
    static const Ranks ranks = [] {
        Ranks byName;
        const QStringList names = QString::fromUtf16(kRanking).split(u' ', Qt::SkipEmptyParts);
        for (int place = 0; place < names.size(); ++place) {
            byName.asWritten.insert(names[place], place);
            byName.folded.insert(FoldedForSearch(names[place]), place);
        }
        return byName;
    }();
    // The surname as written first: 于 before 於, which folds to it.
    if (const auto written = ranks.asWritten.constFind(title); written != ranks.asWritten.cend())
        return 2 * *written;
    if (const auto folded = ranks.folded.constFind(foldedTitle); folded != ranks.folded.cend())
        return 2 * *folded + 1;
    return kUnrankedSurname;
}
