/*
 * Hands out one shared, constant print run profile with default values.
 */
#include "engine/PrintRunProfile.h"

namespace engine {

const PrintRunProfile& lotvane9PrintRunProfile() {
    static const PrintRunProfile profile;
    return profile;
}

}  // namespace engine
