#include "lcdesign/offereddefaults.h"

#include <type_traits>

namespace filter {

namespace {

// How a member comes by its value in a design.
enum class Entry {
    Row,            // a prompt row stores it
    RowOrComputed,  // the Order and Astop rows: left empty (0), the synthesis computes it
    Computed,       // the design computes it from the rows
};

// Every member, in one order, with how it is entered.
template <class F>
void eachMember(const DesignContext& ctx, F&& f) {
    CircuitModel& m = ctx.model;
    FilterSpec& s = m.spec[0];
    f(s.edge1, Entry::Row);
    f(s.edge2, Entry::Row);
    f(s.edge3, Entry::Row);
    f(s.edge4, Entry::Row);
    f(s.filterOrder, Entry::RowOrComputed);
    f(s.passbandRipple, Entry::Row);
    f(s.stopbandAttenuation, Entry::RowOrComputed);
    // The figures a ladder reached, which the closed-form commands clear
    // once their prompt is accepted: they go with the ripple and Astop.
    f(m.typedRipple, Entry::Row);
    f(m.typedAttenuation, Entry::Row);
    f(s.inputImpedance, Entry::Row);
    f(s.outputImpedance, Entry::Row);
    // A crystal ladder's bandwidth is typed; a coupled-resonator design
    // computes its own from the band, outside its prompt.
    f(s.designBandwidth, Entry::Row);
    f(s.designFrequency, Entry::Computed);
    f(s.designImpedance, Entry::Computed);
    f(ctx.synthesis.resonatorL, Entry::Computed);
    f(ctx.synthesis.inductorQu, Entry::Row);
    f(m.xtalUseDefaults, Entry::Row);
    f(m.dishalBandwidth, Entry::Row);
    f(m.dishalR0v3, Entry::Row);
}

bool leftEmpty(const Variant& v) { return v.toDouble() == 0; }
template <class T>
bool leftEmpty(const T&) {
    return false;
}

}  // namespace

OfferedDefaults::OfferedDefaults(const DesignContext& ctx) {
    eachMember(ctx, [this](const auto& member, Entry) {
        before_.emplace_back(std::in_place_type<std::decay_t<decltype(member)>>, member);
    });
    typed_.resize(before_.size());
}

bool OfferedDefaults::ask(const DesignContext& ctx, const std::function<bool()>& prompt) {
    std::vector<Value> offered;
    eachMember(ctx, [&offered](const auto& member, Entry) {
        offered.emplace_back(std::in_place_type<std::decay_t<decltype(member)>>, member);
    });
    const bool accepted = prompt();
    std::size_t i = 0;
    eachMember(ctx, [&](const auto& member, Entry entry) {
        const Value stored(std::in_place_type<std::decay_t<decltype(member)>>, member);
        if (entry != Entry::Computed && !(stored == offered[i])) {
            if (entry == Entry::RowOrComputed && leftEmpty(member))
                typed_[i].reset();
            else
                typed_[i] = stored;
        }
        ++i;
    });
    return accepted;
}

void OfferedDefaults::putBack(const DesignContext& ctx) const {
    std::size_t i = 0;
    eachMember(ctx, [&](auto& member, Entry) {
        const Value& v = typed_[i] ? *typed_[i] : before_[i];
        member = std::get<std::decay_t<decltype(member)>>(v);
        ++i;
    });
}

}  // namespace filter
