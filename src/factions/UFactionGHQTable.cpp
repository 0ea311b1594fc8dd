// The faction's command table: which stacks hold the unit of each GHQ tag,
// and which stacks are attached to each GHQ. It is built once per change
// of the faction's stacks (a stack added, removed or changing its units or
// its GHQ tags) rather than by every group update scanning every group, so
// updating all groups costs in proportion to their number.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"

void TFaction::InvalidateGHQTable() {
    ghqTable_.Valid = false;
    ghqTable_.ByTag.clear();
    ghqTable_.Children.clear();
    ghqTable_.Order.clear();
}

void TFaction::EnsureGHQTable() {
    if (ghqTable_.Valid || ghqTable_.Building) return;
    ghqTable_.Building = true;
    // The free GHQ entries first: it also drops a second GHQ tag of a stack.
    CalcAvailableGHQs();
    ghqTable_.ByTag.clear();
    ghqTable_.Children.clear();
    ghqTable_.Order.clear();
    // The group order is worked out only when a list of attached stacks
    // needs sorting (GetAttachedStacks): the table is rebuilt after every
    // change of a stack's units, far more often than that is asked.
    for (size_t i = 0; i < groups_.size(); ++i) {
        TGroup* g = groups_[i].get();
        for (int32_t u = 0; u < g->Count(); ++u) {
            const std::string& tag = g->Get(u)->GHQTag;
            if (tag.empty()) continue;
            std::vector<TGroup*>& holders = ghqTable_.ByTag[tag];
            if (holders.empty() || holders.back() != g) holders.push_back(g);
        }
    }
    for (const auto& g : groups_)
        if (TGroup* parent = g->ParentGHQLink()) ghqTable_.Children[parent].push_back(g.get());
    ghqTable_.Building = false;
    ghqTable_.Valid = true;
}

TGroup* TFaction::FindGHQHolder(const std::string& tag, const TGroup* except) {
    EnsureGHQTable();
    auto it = ghqTable_.ByTag.find(tag);
    if (it == ghqTable_.ByTag.end()) return nullptr;
    for (TGroup* g : it->second)
        if (g != except) return g;
    return nullptr;
}

void TFaction::NoteParentGHQChange(TGroup& child, TGroup* from, TGroup* to) {
    if (!ghqTable_.Valid) return;
    if (from) std::erase(ghqTable_.Children[from], &child);
    if (to) ghqTable_.Children[to].push_back(&child);
}

void TFaction::GetAttachedStacks(const TGroup& ghq, std::vector<TGroup*>& list) {
    list.clear();
    EnsureGHQTable();
    auto it = ghqTable_.Children.find(&ghq);
    if (it == ghqTable_.Children.end()) return;
    list = it->second;
    if (list.size() < 2) return;
    // In the faction's group order, as a scan of the groups finds them.
    // Every change of the group list drops the table, order included, so
    // an order made now is the one of the table's build.
    if (ghqTable_.Order.empty())
        for (size_t i = 0; i < groups_.size(); ++i)
            ghqTable_.Order[groups_[i].get()] = static_cast<int32_t>(i);
    std::sort(list.begin(), list.end(), [this](const TGroup* a, const TGroup* b) {
        return ghqTable_.Order[a] < ghqTable_.Order[b];
    });
}
