/*
 * Checks the two ways ZRValue carries content: engine objects, readable as any type they really
 * have until they are destroyed, and plain values, readable only as the exact type stored. As
 * falls back to a default on a mismatch, while Get returns a null pointer.
 */
#include "frame/ZRValue.h"

#include <gtest/gtest.h>

#include <memory>

namespace Zarn {
namespace {

struct Clickable {
  virtual ~Clickable() = default;
};
struct View : engine::Object {};
struct Panel : View, Clickable {};

TEST(ZRValueTest, EngineObjectsTravelAsHandles) {
  auto panel = std::make_unique<Panel>();
  const ZRValue value(panel.get());
  // Readable as any class or interface the object is, not only as the type it was sent as.
  EXPECT_EQ(value.As<Panel*>(), panel.get());
  EXPECT_EQ(value.As<View*>(), panel.get());
  // Clickable is the second base of Panel, so its address may differ from the panel's. The read
  // must adjust the pointer, as static_cast does.
  EXPECT_EQ(value.As<Clickable*>(), static_cast<Clickable*>(panel.get()));
  EXPECT_EQ(value.As<int*>(), nullptr);
  EXPECT_EQ(value.As<int>(), 0);
  panel.reset();
  EXPECT_EQ(value.As<View*>(), nullptr) << "a destroyed object reads as null";
  EXPECT_EQ(ZRValue(static_cast<View*>(nullptr)).As<View*>(), nullptr);
}

TEST(ZRValueTest, PlainValuesAreStrictlyTyped) {
  int local = 3;
  struct Record {
    int id;
  };
  const ZREventArgs args{1, 2.5f, "text", &local, ZRValue::Any(Record{9}), true};
  EXPECT_EQ(args[0].As<int>(), 1);
  EXPECT_EQ(args[0].Get<float>(), nullptr) << "no silent numeric conversion";
  EXPECT_EQ(args[1].As<float>(), 2.5f);
  EXPECT_EQ(*args[2].Get<std::string>(), "text");
  EXPECT_EQ(args[3].As<int*>(), &local);
  EXPECT_EQ(args[4].Get<Record>()->id, 9);
  EXPECT_TRUE(args[5].As<bool>());
  // A stored bool is not an int, so the caller's fallback, -1, comes back instead of 1.
  EXPECT_EQ(args[5].As<int>(-1), -1);
}

}  // namespace
}  // namespace Zarn
