#pragma once
#include <map>
#include <string>
#include <vector>

#include "level/generator/LevelPrototype.h"
#include "level/relations/ConnectionManager.h"

namespace testsupport {

// A family set laid out by hand: persons by id (the letter is the gender), families in sublevels.
class FamilySet {
public:
    kinloom::LevelPrototype level;

    kinloom::SublevelPrototype* Sublevel(size_t index) {
        while (level.Sublevels().size() <= index) level.NewSublevel();
        return level.Sublevels()[index].get();
    }
    kinloom::PersonPrototype* P(const std::string& id) {
        auto [it, fresh] = persons_.try_emplace(id, nullptr);
        if (fresh) {
            it->second = level.NewPerson();
            it->second->id = id;
            it->second->gender = kinloom::IsMalePersonId(id) ? kinloom::Gender::Male : kinloom::Gender::Female;
        }
        return it->second;
    }
    // A family of sublevel `sub`; parents take it as their family A, then B; children as their parent family.
    kinloom::FamilyPrototype* Family(size_t sub, std::vector<std::string> parents, std::vector<std::string> children) {
        auto* family = level.NewFamily("family_" + std::to_string(++families_));
        for (const auto& id : parents) {
            auto* p = P(id);
            (p->_familyA ? p->_familyB : p->_familyA) = family;
            family->_parents.push_back(p);
        }
        for (const auto& id : children) {
            P(id)->_parentFamily = family;
            family->_children.push_back(P(id));
        }
        Sublevel(sub)->AddFamily(family);
        return family;
    }
    // Every pass, in the generator's order.
    void Derive() {
        for (const auto& s : level.Sublevels()) kinloom::ConnectionManager::SetFamilyHalfGradeConnections(*s);
        for (const auto& s : level.Sublevels()) {
            for (auto* f : s->families) kinloom::ConnectionManager::SetFamilyScopeConnections(*f, *s);
            kinloom::ConnectionManager::SetFamilySecondGradeConnections(*s);
            kinloom::ConnectionManager::SetPersonInLaw(*s);
            kinloom::ConnectionManager::SetHowManyChildren(*s);
        }
    }
    // "Kind>Other" for each relation of the person in the sublevel, in list order; tag-only ones left out.
    std::vector<std::string> Relations(const std::string& id, size_t sub = 0) {
        std::vector<std::string> out;
        if (!P(id)->HasConnectionsInSublevel(Sublevel(sub))) return out;
        for (const auto& c : P(id)->GetConnectionsToSublevel(Sublevel(sub)))
            if (c.connectionType != kinloom::ConnectionType::None)
                out.push_back(kinloom::ToString(c.connectionType) + ">" + c.otherId);
        return out;
    }
    int Count(kinloom::ConnectionType kind, size_t sub = 0) {
        int n = 0;
        for (auto& [id, p] : persons_)
            if (p->HasConnectionsInSublevel(Sublevel(sub)))
                for (const auto& c : p->GetConnectionsToSublevel(Sublevel(sub))) n += c.connectionType == kind;
        return n;
    }

private:
    std::map<std::string, kinloom::PersonPrototype*> persons_;
    int families_ = 0;
};

}  // namespace testsupport
