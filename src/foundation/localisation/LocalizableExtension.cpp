/*
 * Walks a span of label references in order and has each live one translate itself, through its
 * no-argument call or with the service passed in, skipping null references.
 */
#include "foundation/localisation/LocalizableExtension.h"

#include "foundation/localisation/Localizable.h"

namespace kinloom {

void LocalizableExtension::LocalizeAll(std::span<const engine::Ref<Localizable>> localizables) {
    for (const auto& l : localizables)
        if (Localizable* p = l.Get()) p->Localize();
}

void LocalizableExtension::LocalizeAll(std::span<const engine::Ref<Localizable>> localizables,
                                       LocalizerService& service) {
    for (const auto& l : localizables)
        if (Localizable* p = l.Get()) p->Localize(service);
}

}  // namespace kinloom
