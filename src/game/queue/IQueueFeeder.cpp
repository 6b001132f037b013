/*
 * Holds one shared feeder reference, which RegisterFeeder fills and Current reads, giving null
 * when there is none.
 */
#include "game/queue/IQueueFeeder.h"

#include "platform/core/Engine.h"

namespace jam::game::queue {

jam::Ref<IQueueFeeder>& IQueueFeeder::Slot() {
    static jam::Ref<IQueueFeeder> feeder;
    return feeder;
}

IQueueFeeder* IQueueFeeder::Current() {
    return Slot().get();
}

bool IQueueFeeder::RegisterFeeder() {
    return jam::RegisterFirstInstance(Slot(), this);
}

}  // namespace jam::game::queue
