#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace sdk::store {

// The store's confirmation over the game: "Buy <title> for <price>?" with Buy and Cancel. It answers once:
// "buy" or "cancel" on a click, "cancel" when it goes away unanswered. Kept across scene loads.
class PurchaseDialog : public engine::Component {
public:
    using Answer = std::function<void(const std::string& outcome)>;
    static engine::Ref<engine::SceneObject> Open(const std::string& title, const std::string& price, Answer answer);
    static std::string Question(const std::string& title, const std::string& price);

    void OnDestroy() override { Finish("cancel"); }

private:
    void Finish(const std::string& outcome);
    Answer answer_;
};

}  // namespace sdk::store
