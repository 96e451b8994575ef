#include "lcdesign/offereddefaults.h"

#include <type_traits>

namespace filter {

namespace {

// How a member comes by its value in a design.
enum class Entry {
    Row,             // typed into a row
    RowOrComputed,   // the Order and Astop rows: left empty (0), the synthesis computes it
    Computed,        // the design computes it from the rows
    ImpedanceLevel,  // computed, and put back by a cancelled resonator or crystal design too
};

struct How {
    Entry entry;
    PromptRows typedIn = PromptRows::Specification;  // where the user types a Row member
};

// Every member, in one order, with how it is entered.
template <class F>
void eachMember(const DesignContext& ctx, F&& f) {
    CircuitModel& m = ctx.model;
    FilterSpec& s = m.spec[0];
    f(s.edge1, How{Entry::Row});
    f(s.edge2, How{Entry::Row});
    f(s.edge3, How{Entry::Row});
    f(s.edge4, How{Entry::Row});
    f(s.filterOrder, How{Entry::RowOrComputed});
    f(s.passbandRipple, How{Entry::Row});
    f(s.stopbandAttenuation, How{Entry::RowOrComputed});
    // The figures a ladder reached, which the closed-form prompts clear once
    // accepted: they go with the ripple and Astop.
    f(m.typedRipple, How{Entry::Row});
    f(m.typedAttenuation, How{Entry::Row});
    // Typed into the specification prompts; the termination prompts of the
    // resonator and crystal ladders offer what the ladder's ends need.
    f(s.inputImpedance, How{Entry::Row});
    f(s.outputImpedance, How{Entry::Row});
    // A crystal ladder's bandwidth is typed; a coupled-resonator design
    // computes its own from the band, outside its prompt.
    f(s.designBandwidth, How{Entry::Row});
    f(s.designFrequency, How{Entry::Computed});
    f(s.designImpedance, How{Entry::ImpedanceLevel});
    f(ctx.synthesis.resonatorL, How{Entry::ImpedanceLevel});
    f(ctx.synthesis.inductorQu, How{Entry::Row, PromptRows::Qu});
    f(m.xtalUseDefaults, How{Entry::Row});
    f(m.dishalBandwidth, How{Entry::Row});
    f(m.dishalR0v3, How{Entry::Row, PromptRows::R0v3});
}

bool leftEmpty(const Variant& v) { return v.toDouble() == 0; }
template <class T>
bool leftEmpty(const T&) {
    return false;
}

template <class T>
OfferedValue valueOf(const T& member) {
    return OfferedValue(std::in_place_type<T>, member);
}

}  // namespace

TypedRows::TypedRows(DesignContext& ctx, PromptRows rows) : record_(ctx.typedRows), rows_(rows) {
    if (record_) offered_ = record_->members();
}

TypedRows::~TypedRows() {
    if (record_) record_->noteTyped(rows_, offered_);
}

OfferedDefaults::OfferedDefaults(DesignContext& ctx) : ctx_(ctx), outer_(ctx.typedRows) {
    before_ = members();
    typed_.resize(before_.size());
    ctx.typedRows = this;
}

OfferedDefaults::~OfferedDefaults() { ctx_.typedRows = outer_; }

std::vector<OfferedValue> OfferedDefaults::members() const {
    std::vector<OfferedValue> values;
    eachMember(ctx_, [&values](const auto& member, How) { values.push_back(valueOf(member)); });
    return values;
}

void OfferedDefaults::noteTyped(PromptRows rows, const std::vector<OfferedValue>& offered) {
    std::size_t i = 0;
    eachMember(ctx_, [&](const auto& member, How how) {
        const bool typedHere = (how.entry == Entry::Row || how.entry == Entry::RowOrComputed) && how.typedIn == rows;
        if (typedHere && !(valueOf(member) == offered[i])) {
            if (how.entry == Entry::RowOrComputed && leftEmpty(member))
                typed_[i].reset();
            else
                typed_[i] = valueOf(member);
        }
        ++i;
    });
}

void OfferedDefaults::putBack() const {
    std::size_t i = 0;
    eachMember(ctx_, [&](auto& member, How) {
        const OfferedValue& v = typed_[i] ? *typed_[i] : before_[i];
        member = std::get<std::decay_t<decltype(member)>>(v);
        ++i;
    });
}

void OfferedDefaults::putBackAfter(Realized end) const {
    if (end == Realized::Refused) putBack();
    if (end != Realized::Cancelled) return;
    std::size_t i = 0;
    eachMember(ctx_, [&](auto& member, How how) {
        if (how.entry == Entry::ImpedanceLevel) member = std::get<std::decay_t<decltype(member)>>(before_[i]);
        ++i;
    });
}

}  // namespace filter
