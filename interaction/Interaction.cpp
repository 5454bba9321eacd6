#include "Interaction.h"

#include "QtInteraction.h"

namespace ts {
namespace {

Interaction* installed = nullptr;

} // namespace

Interaction& DefaultInteraction() {
    static QtInteraction qtInteraction;
    return installed ? *installed : qtInteraction;
}

Interaction* SetDefaultInteraction(Interaction* interaction) {
    Interaction* previous = installed;
    installed = interaction;
    return previous;
}

} // namespace ts
