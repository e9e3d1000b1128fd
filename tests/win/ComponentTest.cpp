// Components and their owners.
#include <gtest/gtest.h>

#include <string>

#include "Classes.h"

namespace {

// Appends its name to a log when deleted.
class LoggedComponent : public TComponent {
public:
  LoggedComponent(TComponent* owner, std::string name, std::string& log)
      : TComponent(owner), name_(std::move(name)), log_(log) {}
  // This body runs before the base destructor, so the name is in the log before TComponent's own
  // teardown starts.
  ~LoggedComponent() override { log_ += name_; }

private:
  std::string name_;
  // Held by reference, so the string must outlive the component; the tests declare it before any
  // owner on the stack.
  std::string& log_;
};

TEST(Component, OwnerDeletesWhatItOwnsLastFirst) {
  std::string log;
  auto* owner = new LoggedComponent(nullptr, "O", log);
  auto* a = new LoggedComponent(owner, "a", log);
  new LoggedComponent(a, "x", log);
  new LoggedComponent(owner, "b", log);
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->Components(0), a);
  EXPECT_EQ(a->Owner(), owner);
  delete owner;
  // O logs first, then its list goes from the back: b, then a, which in turn takes x with it.
  EXPECT_EQ(log, "Obax");  // each logs before deleting what it owns
}

TEST(Component, DeletedComponentLeavesItsOwner) {
  std::string log;
  LoggedComponent owner(nullptr, "O", log);
  auto* a = new LoggedComponent(&owner, "a", log);
  auto* b = new LoggedComponent(&owner, "b", log);
  delete a;
  ASSERT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0), b);
  LoggedComponent other(nullptr, "P", log);
  // Inserting b elsewhere also takes it off its old owner's list. At scope end `other`, declared
  // last, goes first and deletes b, so `owner` has nothing left to delete twice.
  other.InsertComponent(b);
  EXPECT_EQ(owner.ComponentCount(), 0);
  EXPECT_EQ(b->Owner(), &other);
}

TEST(Component, ShiftStateHoldsItsItems) {
  TShiftState shift{ssShift, ssLeft};
  EXPECT_TRUE(shift.Contains(ssShift));
  EXPECT_TRUE(shift.Contains(ssLeft));
  EXPECT_FALSE(shift.Contains(ssDouble));
  EXPECT_EQ(shift << ssDouble, (TShiftState{ssLeft, ssDouble, ssShift}));
  EXPECT_NE(shift, TShiftState{});
}

}  // namespace
