/*
 * Makes a person tray from its template at a chosen width and position, and fills it with cards
 * made from a list of ids. A test makes the tray first and then calls Fill, which returns the
 * cards in the order of the ids.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "level/BoardFixture.h"
#include "level/tray/PersonDrawer.h"
#include "level/tray/TrayTemplates.h"

namespace traytest {

// Board templates plus a tray filled with cards named after their ids.
class TrayFixture : public leveltest::BoardFixture {
protected:
    kinloom::PersonDrawer& MakeTray(float width = kinloom::TrayTemplates::kWidth, engine::Vec3 at = {}) {
        auto& tray = Make<kinloom::PersonDrawer>(kinloom::TrayTemplates::kPersonDrawerKey,
                                                 kinloom::TrayTemplates::BuildPersonDrawer, "PersonDrawer", at);
        tray._backgroundRenderer->SetSize({width, kinloom::TrayTemplates::kHeight});
        return tray;
    }
    // Cards of the given width, appended and arranged.
    std::vector<kinloom::Person*> Fill(kinloom::PersonDrawer& tray, const std::vector<std::string>& ids,
                                       float cardWidth = 1.3f) {
        std::vector<kinloom::Person*> cards;
        std::vector<engine::Ref<kinloom::Person>> refs;
        for (const std::string& id : ids) {
            kinloom::Person& p = MakePerson(id);
            p._borderRenderer->SetSize({cardWidth, 1.6f});
            cards.push_back(&p);
            refs.emplace_back(&p);
        }
        // The cards are sized before they are added and arranged, so a layout that measures them
        // sees the given width.
        tray.AddPersons(refs);
        tray.ArangePersons();
        return cards;
    }
    // Local x of the tray's content, for tests that check how far the row has moved.
    static float ContentX(kinloom::PersonDrawer& tray) { return tray.ContentTransform()->GetLocalPosition().x; }
};

}  // namespace traytest
