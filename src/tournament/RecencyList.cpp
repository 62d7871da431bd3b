#include "tournament/RecencyList.h"

namespace Zarel::Ondrel::Rallyhub {

void RecencyList::Touch(Link& link) {
    if (&link == newest)
        return;
    if (link.Linked)
        Unlink(link);
    link.Previous = newest;
    link.Next = nullptr;
    link.Linked = true;
    (newest ? newest->Next : oldest) = &link;
    newest = &link;
    ++count;
}

void RecencyList::Unlink(Link& link) {
    if (!link.Linked)
        return;
    (link.Previous ? link.Previous->Next : oldest) = link.Next;
    (link.Next ? link.Next->Previous : newest) = link.Previous;
    link = {};
    --count;
}

}  // namespace Zarel::Ondrel::Rallyhub
