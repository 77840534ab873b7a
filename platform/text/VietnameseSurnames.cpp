// Vietnamese surnames as they are written, for the characters whose
// Sino-Vietnamese reading Unihan's kVietnamese lacks or gives otherwise than
// the surname (it holds 李 "lí", the surname is Lý; 黄 "hoàng", and Huỳnh in
// the South; 武 "vũ", and Võ in the South), and the commonest surnames
// (Nguyễn, Trần, Lê ...) whatever the field holds. Sources: Lê Trung Hoa, Họ và tên
// người Việt Nam (Vietnamese family and given names, Nhà xuất bản Khoa học Xã
// hội, 2005), its list of surnames with their characters; Thiều Chửu, Hán-Việt
// tự điển (1942) and Đào Duy Anh, Hán-Việt từ điển (1932) for the readings.
// Written by us from those sources, without the marks (Đ as D), as the search
// compares them.

#include "text/SurnameTables.h"

namespace spelling {

namespace {

constexpr SpellingSystems kVietnamese = SystemBit(SpellingSystem::Vietnamese);

constexpr Rule kSurnames[] = {
    {"李", "ly", {}, kVietnamese},     {"范", "pham", {}, kVietnamese},   {"黄", "huynh hoang", {}, kVietnamese},
    {"武", "vo vu", {}, kVietnamese},  {"潘", "phan", {}, kVietnamese},   {"胡", "ho", {}, kVietnamese},
    {"刘", "luu", {}, kVietnamese},    {"朱", "chu", {}, kVietnamese},    {"周", "chau chu", {}, kVietnamese},
    {"蔡", "thai", {}, kVietnamese},   {"何", "ha", {}, kVietnamese},     {"郭", "quach", {}, kVietnamese},
    {"王", "vuong", {}, kVietnamese},  {"冯", "phung", {}, kVietnamese},  {"邱", "khau", {}, kVietnamese},
    {"谭", "dam", {}, kVietnamese},    {"陶", "dao", {}, kVietnamese},    {"钟", "chung", {}, kVietnamese},
    {"孟", "manh", {}, kVietnamese},   {"严", "nghiem", {}, kVietnamese}, {"韦", "vi", {}, kVietnamese},
    {"方", "phuong", {}, kVietnamese}, {"徐", "tu", {}, kVietnamese},     {"许", "hua", {}, kVietnamese},
    {"洪", "hong", {}, kVietnamese},   {"梁", "luong", {}, kVietnamese},  {"文", "van", {}, kVietnamese},
    {"陆", "luc", {}, kVietnamese},    {"曹", "tao", {}, kVietnamese},    {"白", "bach", {}, kVietnamese},
    {"石", "thach", {}, kVietnamese},  {"颜", "nhan", {}, kVietnamese},   {"孔", "khong", {}, kVietnamese},
    {"熊", "hung", {}, kVietnamese},   {"秦", "tan", {}, kVietnamese},    {"夏", "ha", {}, kVietnamese},
    {"姜", "khuong", {}, kVietnamese}, {"田", "dien", {}, kVietnamese},   {"申", "than", {}, kVietnamese},
    {"翁", "ong", {}, kVietnamese},    {"沈", "tham", {}, kVietnamese},   {"吕", "la lu", {}, kVietnamese},
    {"侯", "hau", {}, kVietnamese},    {"温", "on", {}, kVietnamese},     {"邹", "trau", {}, kVietnamese},
    {"萧", "tieu", {}, kVietnamese},   {"魏", "nguy", {}, kVietnamese},   {"薛", "tiet", {}, kVietnamese},
    {"童", "dong", {}, kVietnamese},   {"莫", "mac", {}, kVietnamese},    {"赵", "trieu", {}, kVietnamese},
    {"曾", "tang", {}, kVietnamese},   {"乔", "kieu", {}, kVietnamese},   {"宁", "ninh", {}, kVietnamese},
    {"关", "quan", {}, kVietnamese},   {"丁", "dinh", {}, kVietnamese},   {"卢", "lu lo", {}, kVietnamese},
    {"梅", "mai", {}, kVietnamese},    {"甘", "cam", {}, kVietnamese},    {"柳", "lieu", {}, kVietnamese},
    {"车", "xa", {}, kVietnamese},     {"卓", "trac", {}, kVietnamese},   {"程", "trinh", {}, kVietnamese},
    {"戴", "dai", {}, kVietnamese},    {"邵", "thieu", {}, kVietnamese},  {"姚", "dieu", {}, kVietnamese},
    {"邢", "hinh", {}, kVietnamese},   {"崔", "thoi", {}, kVietnamese},   {"龙", "long", {}, kVietnamese},
    {"史", "su", {}, kVietnamese},     {"欧", "au", {}, kVietnamese},     {"农", "nong", {}, kVietnamese},
    {"苏", "to", {}, kVietnamese},     {"段", "doan", {}, kVietnamese},   {"阮", "nguyen", {}, kVietnamese},
    {"陈", "tran", {}, kVietnamese},   {"黎", "le", {}, kVietnamese},     {"邓", "dang", {}, kVietnamese},
    {"裴", "bui", {}, kVietnamese},    {"杜", "do", {}, kVietnamese},     {"吴", "ngo", {}, kVietnamese},
    {"杨", "duong", {}, kVietnamese},  {"张", "truong", {}, kVietnamese}, {"郑", "trinh", {}, kVietnamese},
};

}  // namespace

std::span<const Rule> VietnameseSurnames()
{
    return kSurnames;
}

}  // namespace spelling
