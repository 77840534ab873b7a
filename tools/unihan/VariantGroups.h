#pragma once
// Characters that are forms of one another (traditional, simplified, variant),
// joined into groups by every pairing the data names, each group folding to
// one of its members: so that any form finds any other (鍾 锺 钟 鐘 alike).
// Only forms of the same UTF-16 width are joined, so that folding keeps every
// place in a text.

#include <map>
#include <vector>

class VariantGroups {
public:
    // from and to are forms of one another; votes count for to as the form
    // the group folds to (the usual simplified form of from).
    void Join(char32_t from, char32_t to, int votes);
    // c is a simplified form in its own right: preferred where votes tie.
    void MarkSimplified(char32_t c);
    // c is in everyday use: preferred to the rest.
    void MarkCommon(char32_t c);

    // The member c's group folds to: one in everyday use, then the one with
    // the most votes, then a simplified form, then the lowest; c where it is
    // in no group.
    char32_t FoldOf(char32_t c) const;
    // Every member of c's group: c, the member it folds to, then the rest;
    // {c} where it is in no group.
    std::vector<char32_t> Members(char32_t c) const;
    // Every character in some group, in code point order.
    std::vector<char32_t> All() const;

private:
    char32_t root(char32_t c) const;
    void settle() const;

    mutable std::map<char32_t, char32_t> parent_;
    std::map<char32_t, int> votes_;
    std::map<char32_t, bool> simplified_;
    std::map<char32_t, bool> common_;
    mutable bool settled_ = false;
    mutable std::map<char32_t, std::vector<char32_t>> members_;  // by root
    mutable std::map<char32_t, char32_t> fold_;                  // by root
};
