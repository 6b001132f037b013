/*
 * Checks how a callback list and the handles it gives out behave when handlers are removed, when
 * one is removed during a run, and when the list is copied or destroyed before its handle.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/core/CallbackList.h"

namespace jam {
namespace {

TEST(CallbackListTest, AHandleRemovesItsOwnHandlerOnlyAndIsHarmlessAfterwards) {
    std::string heard;
    CallbackList list;
    list.Add([&] { heard += "a"; });
    CallbackHandle b = list.Add([&] { heard += "b"; });
    list.Add([&] { heard += "c"; });
    list.Invoke();
    b.Remove();
    b.Remove();  // twice: nothing more happens
    list.Invoke();
    EXPECT_EQ(heard, "abcac");
    EXPECT_FALSE(b.active());
}

// The first handler removes the second in the middle of the first run. The second still runs then,
// and is gone for the next, so calls ends at 1.
TEST(CallbackListTest, AHandlerRemovedWhileTheListRunsStillRunsThisTimeOnly) {
    int calls = 0;
    CallbackList list;
    CallbackHandle second;
    list.Add([&] { second.Remove(); });
    second = list.Add([&] { ++calls; });
    list.Invoke();
    list.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(CallbackListTest, AHandleOutlivingItsListOrPointingAtACopiedListIsHarmless) {
    int calls = 0;
    CallbackHandle h;
    CallbackList1<int> copy;
    {
        CallbackList1<int> list;
        h = list.Add([&](int v) { calls += v; });
        copy = list;
    }
    EXPECT_FALSE(h.active());
    h.Remove();
    copy.Invoke(2);  // the copy keeps its own handler, untouched by the original's handle
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace jam
