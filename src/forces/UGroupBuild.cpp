// Provisional: the least forms of the group's building, siege, transport
// and landing tests that the special orders read, until the building rules
// are built here. No group builds, none is besieged; a group riding a
// linked group of another kind is carried (transport state 5).
#include "forces/UGroup.h"

bool TGroup::CanBuildStruc(int32_t /*kind*/) {
    return false;
}

bool TGroup::IsBesieged() {
    return false;
}

int32_t TGroup::GetTransportState() {
    if (LinkedGroupUID == -1) return 0;
    TGroup* carrier = GetLinkedGroup();
    return carrier && carrier->GetKind() != GetKind() ? 5 : 0;
}

int32_t TGroup::GetLandingState() {
    return 0;
}
