// Korean surnames as passports spell them, beside the Revised Romanization.
// Sources: the National Institute of Korean Language (국립국어원), its survey
// of the spellings of surnames in passports and its proposal for them
// (성씨 로마자 표기 방안, 2009), which gives for each common surname the
// spellings in use and how often; the Ministry of Foreign Affairs' passport
// rules (여권법 시행령, names in the Revised Romanization or as the holder
// has written them before); Statistics Korea's 2015 census for which
// surnames are common (성씨·본관 집계). Written by us from those sources: a
// row per syllable, as romanized alone, and the spellings of a surname read
// so, the commonest first.

#include "text/SurnameTables.h"

namespace spelling {

namespace {

constexpr SpellingSystems kKorean = SystemBit(SpellingSystem::Korean);

constexpr Rule kPassportSyllables[] = {
    {"gim", "kim", {}, kKorean},                 // 김 金
    {"i", "lee yi rhee", {}, kKorean},           // 이 李
    {"ri", "rhee lee ri", {}, kKorean},          // 리 李, as written before the initial-sound rule
    {"bak", "park pak", {}, kKorean},            // 박 朴
    {"choe", "choi", {}, kKorean},               // 최 崔
    {"jeong", "jung chung chong", {}, kKorean},  // 정 郑 丁 程
    {"gang", "kang", {}, kKorean},               // 강 姜 康 江
    {"jo", "cho", {}, kKorean},                  // 조 赵 曹
    {"yun", "yoon youn", {}, kKorean},           // 윤 尹
    {"jang", "chang", {}, kKorean},              // 장 张 蒋
    {"im", "lim rim", {}, kKorean},              // 임 林 任
    {"rim", "lim", {}, kKorean},                 // 림 林
    {"o", "oh", {}, kKorean},                    // 오 吴
    {"seo", "suh", {}, kKorean},                 // 서 徐
    {"sin", "shin", {}, kKorean},                // 신 申 辛
    {"gwon", "kwon kweon", {}, kKorean},         // 권 权
    {"an", "ahn", {}, kKorean},                  // 안 安
    {"jeon", "chun jun chon", {}, kKorean},      // 전 全 田
    {"yu", "yoo you", {}, kKorean},              // 유 柳 刘 俞
    {"ryu", "yoo ryoo rhyu", {}, kKorean},       // 류 柳 刘
    {"go", "ko koh", {}, kKorean},               // 고 高
    {"mun", "moon", {}, kKorean},                // 문 文
    {"son", "sohn", {}, kKorean},                // 손 孙
    {"bae", "pae", {}, kKorean},                 // 배 裴
    {"baek", "paik paek back", {}, kKorean},     // 백 白
    {"heo", "huh hur", {}, kKorean},             // 허 许
    {"sim", "shim", {}, kKorean},                // 심 沈
    {"no", "noh roh", {}, kKorean},              // 노 卢
    {"ro", "roh noh", {}, kKorean},              // 로 卢
    {"gwak", "kwak", {}, kKorean},               // 곽 郭
    {"seong", "sung", {}, kKorean},              // 성 成
    {"ju", "joo chu", {}, kKorean},              // 주 朱 周
    {"u", "woo wu", {}, kKorean},                // 우 禹
    {"gu", "koo ku", {}, kKorean},               // 구 具 丘
    {"ra", "la na", {}, kKorean},                // 라 罗
    {"jin", "chin", {}, kKorean},                // 진 陈 秦
    {"ji", "chi", {}, kKorean},                  // 지 池
    {"eom", "um", {}, kKorean},                  // 엄 严
    {"cheon", "chun", {}, kKorean},              // 천 千
    {"bang", "pang", {}, kKorean},               // 방 方
    {"gong", "kong", {}, kKorean},               // 공 孔
    {"hyeon", "hyun", {}, kKorean},              // 현 玄
    {"ham", "hahm", {}, kKorean},                // 함 咸
    {"byeon", "byun pyun", {}, kKorean},         // 변 卞
    {"yeom", "yum", {}, kKorean},                // 염 廉
    {"yeo", "yuh", {}, kKorean},                 // 여 吕
    {"chu", "choo", {}, kKorean},                // 추 秋
    {"do", "doh", {}, kKorean},                  // 도 都
    {"seok", "suk", {}, kKorean},                // 석 石
    {"seon", "sun", {}, kKorean},                // 선 宣
    {"seol", "sul", {}, kKorean},                // 설 薛
    {"gil", "kil", {}, kKorean},                 // 길 吉
    {"yeon", "youn yun", {}, kKorean},           // 연 延
    {"myeong", "myung", {}, kKorean},            // 명 明
    {"gi", "ki", {}, kKorean},                   // 기 奇
    {"ban", "pan", {}, kKorean},                 // 반 潘
    {"geum", "keum kum", {}, kKorean},           // 금 琴 金
    {"yuk", "yook", {}, kKorean},                // 육 陆
    {"guk", "kook kuk", {}, kKorean},            // 국 鞠
    {"eo", "uh", {}, kKorean},                   // 어 鱼
    {"pyeon", "pyun", {}, kKorean},              // 편 片
    {"gyeong", "kyung", {}, kKorean},            // 경 庆
    {"bu", "boo", {}, kKorean},                  // 부 夫
    {"yeop", "yeob yup", {}, kKorean},           // 엽 叶
    {"hwang", "whang", {}, kKorean},             // 황 黄
};

// Surnames of two syllables, whole.
constexpr Rule kCompoundSurnames[] = {
    {"南宫", "namgung namkung", {}, kKorean},     // 남궁
    {"诸葛", "jegal chegal", {}, kKorean},        // 제갈
    {"皇甫", "hwangbo hwangpo", {}, kKorean},     // 황보
    {"鲜于", "seonu sunwoo sunwu", {}, kKorean},  // 선우
    {"独孤", "dokgo tokko", {}, kKorean},         // 독고
    {"司空", "sagong sakong", {}, kKorean},       // 사공
    {"西门", "seomun", {}, kKorean},              // 서문
    {"东方", "dongbang", {}, kKorean},            // 동방
};

}  // namespace

std::span<const Rule> KoreanPassportSyllables()
{
    return kPassportSyllables;
}

std::span<const Rule> KoreanCompoundSurnames()
{
    return kCompoundSurnames;
}

}  // namespace spelling
