/*
 * Tests every enabled box in turn, with no spatial index, so the cost of a query grows with their
 * number.
 */
#include "engine/physics/Physics.h"

#include "engine/graphics/Roster.h"

#include <algorithm>

namespace Motor::Physics {

std::vector<RaycastHit> RaycastAll(const Ray& ray) {
    std::vector<RaycastHit> hits;
    for (BoxCollider* collider : Roster<BoxCollider>::Members()) {
        if (const auto distance = collider->DistanceAlong(ray))
            hits.push_back({collider, ray.At(*distance), *distance});
    }
    // Creation order settles ties, so boxes met at the same distance do not come out in roster
    // order.
    std::ranges::sort(hits, {},
                      [](const RaycastHit& hit) { return std::pair(hit.Distance, hit.Collider->CreationOrder()); });
    return hits;
}

std::optional<RaycastHit> Raycast(const Ray& ray) {
    const auto hits = RaycastAll(ray);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

}  // namespace Motor::Physics
