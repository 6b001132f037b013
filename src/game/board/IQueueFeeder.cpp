/*
 * Keeps the queue's one feeder in a weak static slot, which RegisterFeeder() fills and Current()
 * reads as a pointer.
 */
#include "game/board/IQueueFeeder.h"

#include "platform/core/Engine.h"

namespace jam::game::board {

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

}  // namespace jam::game::board
