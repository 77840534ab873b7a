/*
 * Keeps groups of characters as a union-find forest in parent_ and picks one member of each to
 * fold to. Joins and marks go in first; the first query then has settle work out members_ and
 * fold_, which later queries reuse while settled_ holds. The const queries write to these maps and
 * shorten paths in parent_, so threads sharing an object need a lock even to read.
 */
#include "VariantGroups.h"

#include <algorithm>
#include <tuple>

namespace {

bool SameWidth(char32_t a, char32_t b)
{
    return (a > 0xFFFF) == (b > 0xFFFF);  // one UTF-16 unit each, or two each
}

}  // namespace

void VariantGroups::Join(char32_t from, char32_t to, int votes)
{
    if (from == to || !SameWidth(from, to))
        return;
    // Votes count even when the two are already in one group, so repeated pairings add up.
    votes_[to] += votes;
    const char32_t a = root(from);
    const char32_t b = root(to);
    if (a != b)
        parent_[a] = b;
    settled_ = false;
}

void VariantGroups::MarkSimplified(char32_t c)
{
    simplified_[c] = true;
}

void VariantGroups::MarkCommon(char32_t c)
{
    common_[c] = true;
    settled_ = false;
}

char32_t VariantGroups::root(char32_t c) const
{
    auto found = parent_.find(c);
    // An unknown character becomes the root of a group of its own, so a mere lookup adds it.
    if (found == parent_.end())
        return parent_.emplace(c, c).first->second;
    while (found->second != c) {
        const char32_t up = found->second;
        const auto next = parent_.find(up);
        // Points each character passed at its grandparent: with 1 -> 2 -> 3, asking for 1 leaves 1
        // -> 3.
        found->second = next->second;  // halve the path
        c = up;
        found = next;
    }
    return c;
}

void VariantGroups::settle() const
{
    if (settled_)
        return;
    members_.clear();
    fold_.clear();
    for (const char32_t c : All())
        members_[root(c)].push_back(c);
    // Tuples compare from left to right, so two votes beat none before the simplified mark is
    // looked at. The code point is negated so that the largest rank goes to the lowest character.
    const auto rank = [this](char32_t c) {
        const auto v = votes_.find(c);
        const bool simplified = simplified_.find(c) != simplified_.end();
        return std::make_tuple(common_.find(c) != common_.end(), v == votes_.end() ? 0 : v->second, simplified,
                               -static_cast<long>(c));
    };
    for (const auto& [top, group] : members_)
        fold_[top] = *std::max_element(group.begin(), group.end(),
                                       [&rank](char32_t a, char32_t b) { return rank(a) < rank(b); });
    settled_ = true;
}

char32_t VariantGroups::FoldOf(char32_t c) const
{
    // Checked before root, which would otherwise add c to the groups.
    if (parent_.find(c) == parent_.end())
        return c;
    settle();
    return fold_.at(root(c));
}

std::vector<char32_t> VariantGroups::Members(char32_t c) const
{
    if (parent_.find(c) == parent_.end())
        return {c};
    settle();
    const char32_t fold = fold_.at(root(c));
    // The order matters to callers that take the first form with readings: the fold is asked
    // before the other members. Where c is itself the fold, it is listed once.
    std::vector<char32_t> group = {c};
    if (fold != c)
        group.push_back(fold);
    for (const char32_t member : members_.at(root(c)))
        if (member != c && member != fold)
            group.push_back(member);
    return group;
}

std::vector<char32_t> VariantGroups::All() const
{
    std::vector<char32_t> all;
    all.reserve(parent_.size());
    for (const auto& [c, up] : parent_)
        all.push_back(c);
    return all;
}
