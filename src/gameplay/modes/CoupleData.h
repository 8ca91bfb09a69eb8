#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/localisation/L10NData.h"
#include "level/person/TaggedPortrait.h"

namespace kinloom {

// Portraits are shared records: a couple's first person is the very same record as its husband or its wife,
// and the generation's pool removes the records it hands out.
using PortraitPtr = std::shared_ptr<const TaggedPortrait>;
using PortraitList = std::vector<PortraitPtr>;

// One couple of a couple level: the two portraits and names, which of them the clue is about, the clue
// template and the clue as last formatted.
class CoupleData {
public:
    static L10NData RelationHusbandL10N() { return {"couple.relation.boyfriend", "boyfriend", "UI"}; }
    static L10NData RelationWifeL10N() { return {"couple.relation.girlfriend", "girlfriend", "UI"}; }

    const PortraitPtr& HusbandPortrait() const { return _husbandPortrait; }
    const std::string& HusbandName() const { return _husbandName; }
    const PortraitPtr& WifePortrait() const { return _wifePortrait; }
    const std::string& WifeName() const { return _wifeName; }
    const PortraitPtr& FirstPerson() const { return _firstPerson; }
    const PortraitPtr& SecondPerson() const { return _secondPerson; }
    const L10NData& HintL10N() const { return _hintL10NData; }
    const std::string& Hint() const { return _hint; }

    void SetHusbandPortrait(PortraitPtr value) { _husbandPortrait = std::move(value); }
    void SetHusbandName(std::string value) { _husbandName = std::move(value); }
    void SetWifePortrait(PortraitPtr value) { _wifePortrait = std::move(value); }
    void SetWifeName(std::string value) { _wifeName = std::move(value); }
    void SetFirstPerson(PortraitPtr value) { _firstPerson = std::move(value); }
    void SetSecondPerson(PortraitPtr value) { _secondPerson = std::move(value); }
    void SetHintL10N(L10NData value) { _hintL10NData = std::move(value); }
    void SetHint(std::string value) { _hint = std::move(value); }

    // By identity of the records, not by equal contents.
    bool FirstMale() const { return _firstPerson && _firstPerson == _husbandPortrait; }
    bool SecondMale() const { return _secondPerson && _secondPerson == _husbandPortrait; }
    const std::string& FirstPersonName() const { return FirstMale() ? _husbandName : _wifeName; }
    const std::string& SecondPersonName() const { return SecondMale() ? _husbandName : _wifeName; }
    // The word for the person's partner.
    L10NData FirstPersonRelationL10N() const { return FirstMale() ? RelationWifeL10N() : RelationHusbandL10N(); }
    L10NData SecondPersonRelationL10N() const { return SecondMale() ? RelationWifeL10N() : RelationHusbandL10N(); }
    bool IsComplete() const { return _husbandPortrait && _wifePortrait; }

    // "husband portrait | wife portrait: clue".
    std::string ToString() const;

    PortraitPtr _husbandPortrait;
    std::string _husbandName;
    PortraitPtr _wifePortrait;
    std::string _wifeName;
    PortraitPtr _firstPerson;
    PortraitPtr _secondPerson;
    L10NData _hintL10NData;
    std::string _hint;
};

}  // namespace kinloom
