/*
 * Pins down how the message bus delivers named events: listeners under a key run in registration
 * order and receive the same payload, which is null when a send carries none. A MessageAction is
 * identified by object plus method, by object plus a text name, or by a plain function, and Remove
 * relies on that identity to find its entry. Probes and lambdas append to a shared log whose order
 * is then compared. Later tests change the listener list, send again or throw in the middle of a
 * delivery.
 */
#include "core/MessageCenterLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ConstantConfiguration.h"
#include "engine/scene/Scene.h"

namespace {

// A listener object whose methods record what they were called with.
class Probe {
  public:
    explicit Probe(std::vector<std::string>* log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void OnEvent(const MessageData* d) {
        // The payload's int becomes part of the entry: probe "a" called with 7 logs "a:7", and
        // without a payload it logs "a:null".
        log_->push_back(name_ + (d ? ":" + std::to_string(d->valueInt) : ":null"));
    }
    void OnOther(const MessageData*) { log_->push_back(name_ + ".other"); }

  private:
    std::vector<std::string>* log_;
    std::string name_;
};

class MessageCenterLogicTest : public ::testing::Test {
  protected:
    // Members are built in the order declared: the scene comes before the GetInstance call that
    // puts the bus on an object in it, and `log` before the probes that keep its address.
    engine::Scene scene;
    MessageCenterLogic* bus = MessageCenterLogic::GetInstance();
    std::vector<std::string> log;
    Probe a{&log, "a"};
    Probe b{&log, "b"};
    const std::string key = ConstantConfiguration::GameOver;
};

TEST_F(MessageCenterLogicTest, GetInstanceReturnsOneBusLivingOnANamedSceneObject) {
    EXPECT_EQ(MessageCenterLogic::GetInstance(), bus);
    ASSERT_NE(scene.Find("MessageCenterLogic"), nullptr);
    EXPECT_EQ(scene.Find("MessageCenterLogic")->GetComponent<MessageCenterLogic>(), bus);
}

TEST_F(MessageCenterLogicTest, SendCallsListenersInRegistrationOrderWithThePayload) {
    // "b" is registered before "a", so the expected order cannot be confused with the order of
    // names or of declaration.
    bus->Register(key, MessageAction(&b, &Probe::OnEvent));
    bus->Register(key, MessageAction(&a, &Probe::OnEvent));
    bus->Register(key, MessageAction(&b, &Probe::OnOther));
    MessageData data(7);
    bus->Send(key, &data);
    EXPECT_EQ(log, (std::vector<std::string>{"b:7", "a:7", "b.other"}));
    log.clear();
    bus->Send(key);
    EXPECT_EQ(log, (std::vector<std::string>{"b:null", "a:null", "b.other"}));
}

TEST_F(MessageCenterLogicTest, UnknownNamesAndEmptyListsDoNothing) {
    bus->Register(key, MessageAction(&a, &Probe::OnEvent));
    bus->Send(ConstantConfiguration::CoinValueChange);
    bus->Send("gameover");  // names are case-sensitive
    EXPECT_TRUE(log.empty());
    // A newly built action with the same object and method is enough to remove the first one; no
    // handle has to be kept.
    bus->Remove(key, MessageAction(&a, &Probe::OnEvent));
    bus->Send(key);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(bus->HasKey(key));  // the name stays known with an empty list
    EXPECT_EQ(bus->ListenerCount(key), 0);
}

TEST_F(MessageCenterLogicTest, DoubleRegistrationRunsTwiceAndOneRemoveTakesTheLastOccurrence) {
    bus->Register(key, MessageAction(&a, &Probe::OnEvent));
    bus->Register(key, MessageAction(&b, &Probe::OnEvent));
    bus->Register(key, MessageAction(&a, &Probe::OnEvent));
    bus->Send(key, MessageData(1));
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));
    log.clear();
    // Both "a" entries compare equal, so only the order tells which one went: dropping the first
    // would have left "b:2" before "a:2".
    bus->Remove(key, MessageAction(&a, &Probe::OnEvent));
    bus->Send(key, MessageData(2));
    // The later "a" went: the earlier one still runs before "b".
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));
}

TEST_F(MessageCenterLogicTest, RemoveMatchesOnlyTheSameObjectAndMethod) {
    bus->Register(key, MessageAction(&a, &Probe::OnEvent));
    bus->Remove(key, MessageAction(&b, &Probe::OnEvent));  // other object
    bus->Remove(key, MessageAction(&a, &Probe::OnOther));  // other method
    bus->Remove("NeverRegistered", MessageAction(&a, &Probe::OnEvent));
    // Removing under an unknown name must not create an entry for that name.
    EXPECT_FALSE(bus->HasKey("NeverRegistered"));
    bus->Send(key, MessageData(3));
    EXPECT_EQ(log, (std::vector<std::string>{"a:3"}));
}

TEST_F(MessageCenterLogicTest, NamedCallablesAndFreeFunctionsHaveTheirOwnIdentity) {
    // The listener is converted to a plain function pointer and so cannot capture anything, which
    // is why the counter is static. It is set to 0 separately so that a repeated run in the same
    // process starts afresh.
    static int freeCalls = 0;
    freeCalls = 0;
    auto freeFn = +[](const MessageData*) { ++freeCalls; };
    bus->Register(key, MessageAction(freeFn));
    bus->Register(key,
                  MessageAction(&a, "Show", [this](const MessageData*) { log.push_back("show"); }));
    // The object and the name identify the action, not the callable: "Hide" matches nothing here,
    // and a null callable is enough to remove "Show" below.
    bus->Remove(key, MessageAction(&a, "Hide", nullptr));
    bus->Send(key);
    EXPECT_EQ(freeCalls, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"show"}));
    bus->Remove(key, MessageAction(&a, "Show", nullptr));
    bus->Remove(key, MessageAction(freeFn));
    EXPECT_EQ(bus->ListenerCount(key), 0);
}

TEST_F(MessageCenterLogicTest, ListenersMayRemoveAndRegisterDuringASend) {
    // "first" removes itself and "third", and registers "late"; "third" must not run any more
    // and "late" waits for the next send.
    bus->Register(key, MessageAction(&a, "first", [&](const MessageData*) {
                      log.push_back("first");
                      // The lambda goes on using its captures after removing itself, so the
                      // running callable has to outlive its list entry until it returns.
                      bus->Remove(key, MessageAction(&a, "first", nullptr));
                      bus->Remove(key, MessageAction(&a, "third", nullptr));
                      bus->Register(key, MessageAction(&a, "late", [&](const MessageData*) {
                                        log.push_back("late");
                                    }));
                  }));
    bus->Register(
        key, MessageAction(&a, "second", [&](const MessageData*) { log.push_back("second"); }));
    bus->Register(key,
                  MessageAction(&a, "third", [&](const MessageData*) { log.push_back("third"); }));
    bus->Send(key);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    bus->Send(key);
    EXPECT_EQ(log, (std::vector<std::string>{"second", "late"}));
}

TEST_F(MessageCenterLogicTest, NestedSendsAndAClearInsideASendAreSafe) {
    const std::string inner = ConstantConfiguration::BulletCountChange;
    bus->Register(inner, MessageAction(&b, &Probe::OnEvent));
    bus->Register(key, MessageAction(&a, "outer", [&](const MessageData*) {
                      log.push_back("outer");
                      bus->Send(inner, MessageData(5));
                      // Clear also drops the rest of the delivery in progress, so the "a" listener
                      // registered below never logs "a:1". The nested send has finished by then,
                      // which is why "b:5" is there.
                      bus->Clear();
                  }));
    bus->Register(key, MessageAction(&a, &Probe::OnEvent));
    bus->Send(key, MessageData(1));
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "b:5"}));
    EXPECT_FALSE(bus->HasKey(key));
    EXPECT_FALSE(bus->HasKey(inner));
}

TEST_F(MessageCenterLogicTest, AFailingListenerDoesNotStopTheOthers) {
    // The throwing listener is registered first, so the entry from "b" shows that delivery went on
    // after the exception.
    bus->Register(key, MessageAction(&a, "throws",
                                     [](const MessageData*) { throw std::runtime_error("boom"); }));
    bus->Register(key, MessageAction(&b, &Probe::OnEvent));
    EXPECT_NO_THROW(bus->Send(key, MessageData(4)));
    EXPECT_EQ(log, (std::vector<std::string>{"b:4"}));
}

TEST(MessageDataTest, EachConstructorSetsOnlyItsOwnFields) {
    const MessageData fromBool(true);
    EXPECT_TRUE(fromBool.valueBool);
    EXPECT_EQ(fromBool.valueInt, 0);
    const MessageData fromText(std::string("dollar"), std::string("0.5"));
    EXPECT_EQ(fromText.valueString, "dollar");
    EXPECT_EQ(fromText.valueString2, "0.5");
    EXPECT_FALSE(fromText.valueBool);
    FragmentItemInfo info{FragmentReward::Mac, 1.5f, "30"};
    const MessageData fromInfo(info);
    info.count = 9.0f;  // copied by value
    EXPECT_EQ(fromInfo.fragmentInfo.type, FragmentReward::Mac);
    EXPECT_FLOAT_EQ(fromInfo.fragmentInfo.count, 1.5f);
    EXPECT_EQ(fromInfo.valueMyPrize, nullptr);
    const MessageData fromFloat(2.5f);
    EXPECT_FLOAT_EQ(fromFloat.valueFloat, 2.5f);
    EXPECT_EQ(fromFloat.valueInt, 0);
}

}  // namespace
