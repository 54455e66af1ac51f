#pragma once
// The library's lists hold the objects they own by pointer, in order: their common walks and
// edits (not exported).

#include "tintcore/Export.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tintcore::detail {

// The item at pos, moving pos on (to 0 after the last); null, with pos set to 0, when pos is
// no position in the list.
template <class T> T* NextAt(const std::vector<T*>& list, POSITION& pos)
{
    const auto size = static_cast<POSITION>(list.size());
    if (pos <= 0 || pos > size) {
        pos = 0;
        return nullptr;
    }
    T* item = list[static_cast<std::size_t>(pos - 1)];
    pos = pos < size ? pos + 1 : 0;
    return item;
}

// The item at the index; null outside the list.
template <class T> T* ItemAt(const std::vector<T*>& list, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

// Takes the item at the index out of the list and hands it over; null outside the list.
template <class T> T* TakeAt(std::vector<T*>& list, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    T* item = list[static_cast<std::size_t>(index)];
    list.erase(list.begin() + index);
    return item;
}

// Appends the item; false, and nothing added, for a null item, one already held (its second
// pointer would be freed twice) or a list that holds limit items.
template <class T> bool AddOnce(std::vector<T*>& list, T* item, std::size_t limit)
{
    if (!item || list.size() >= limit || std::find(list.begin(), list.end(), item) != list.end())
        return false;
    list.push_back(item);
    return true;
}

// Deletes every item and empties the list.
template <class T> void DeleteAll(std::vector<T*>& list)
{
    for (T* item : list)
        delete item;
    list.clear();
}

// True when both lists hold equal objects in the same order.
template <class T> bool SameItems(const std::vector<T*>& a, const std::vector<T*>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const T* x, const T* y) { return *x == *y; });
}

} // namespace tintcore::detail
