/*
 * Makes an entry the newest, or takes it out, by changing only its own link, its neighbours' links
 * and the two ends, so the cost does not grow with the list.
 */
#include "tournament/RecencyList.h"

namespace Zarel::Ondrel::Rallyhub {

void RecencyList::Touch(std::uint32_t entry) {
    if (entry == newest)
        return;
    Unlink(entry);
    links[entry] = {.Next = None, .Previous = newest};
    (newest != None ? links[newest].Next : oldest) = entry;
    newest = entry;
    ++count;
}

void RecencyList::Unlink(std::uint32_t entry) {
    if (!Contains(entry))
        return;
    const Link link = links[entry];
    (link.Previous != None ? links[link.Previous].Next : oldest) = link.Next;
    (link.Next != None ? links[link.Next].Previous : newest) = link.Previous;
    links[entry] = {};
    --count;
}

}  // namespace Zarel::Ondrel::Rallyhub
