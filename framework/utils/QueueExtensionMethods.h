#pragma once

#include <vector>

namespace isles {

// Helpers on queues.
namespace QueueExtensionMethods {

// Enqueues every element of list, in list order.
template <typename Queue, typename T>
void ToQueue(Queue& queue, const std::vector<T>& list) {
    for (const T& item : list) {
        queue.push(item);
    }
}

}  // namespace QueueExtensionMethods

}  // namespace isles
