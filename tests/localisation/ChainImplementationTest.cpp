/*
 * Checks a chain of objects that are refreshed together, using a fake object that writes its name
 * into a journal shared by the whole test. The order of the names shows which objects were
 * refreshed and when. The last test changes the chain from inside a refresh, so the walk has to
 * cope with a list that alters under it.
 */
#include "localisation/ChainImplementation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using portiqa::ChainImplementation;

/// Records its refreshes in a shared journal and can run an action while refreshing.
class Refreshable : public portiqa::iRefresh {
public:
    Refreshable(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(journal) {}
    void refresh() override {
        m_journal.push_back(m_name);
        if (onRefresh) {
            onRefresh();
        }
    }
    // Runs after the name is journalled, so an object's own entry comes before whatever its action
    // causes. Left empty, a refresh only records.
    std::function<void()> onRefresh;

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

TEST(Chain, RefreshesEachRegisteredObjectOnceInRegistrationOrder) {
    std::vector<std::string> journal;
    Refreshable a("a", journal), b("b", journal), c("c", journal);
    ChainImplementation chain;
    chain.registerToChain(b);
    chain.registerToChain(a);
    // Registering b again changes nothing: it keeps its first place and the count stays at three.
    chain.registerToChain(b);
    chain.registerToChain(c);
    EXPECT_EQ(chain.registered().size(), 3u);
    chain.triggerChain();
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "c"}));
}

TEST(Chain, UnregisteringRemovesOnlyThatObjectAndAnUnlistedOneIsIgnored) {
    std::vector<std::string> journal;
    Refreshable a("a", journal), b("b", journal), stranger("x", journal);
    ChainImplementation chain;
    chain.registerToChain(a);
    chain.registerToChain(b);
    chain.unregisterFromChain(stranger);
    chain.unregisterFromChain(a);
    chain.triggerChain();
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
}

TEST(Chain, ToleratesRegistrationsAndRemovalsMadeByARefresh) {
    std::vector<std::string> journal;
    Refreshable a("a", journal), b("b", journal), c("c", journal), late("late", journal);
    ChainImplementation chain;
    chain.registerToChain(a);
    chain.registerToChain(b);
    chain.registerToChain(c);
    // a is refreshed first, so b is removed before the walk reaches it and late is added while the
    // walk is under way.
    a.onRefresh = [&] {
        chain.unregisterFromChain(b);
        chain.registerToChain(late);
    };
    chain.triggerChain();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}))
        << "b left before its turn; late joined during the walk";
    journal.clear();
    a.onRefresh = nullptr;
    chain.triggerChain();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c", "late"}));
}

} // namespace
