/*
 * Pins down a dictionary that enumerates in the order of insertion, compares keys exactly and
 * keeps a stored value at a fixed address. The last two tests cover its named value form, made of
 * ItemCount and then Item0, Item1 and so on, which writeNamedValues fills and readNamedValues
 * turns back into a dictionary or refuses by throwing.
 */
#include "localisation/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Velmora;

namespace {

using Dictionary = SerializableDictionary<std::string, int>;

std::vector<std::string> keysOf(const Dictionary& dictionary) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : dictionary) {
        keys.push_back(key);
    }
    return keys;
}

} // namespace

TEST(SerializableDictionary, EnumeratesPairsInTheOrderTheyWereAdded) {
    Dictionary dictionary;
    std::vector<std::string> added;
    // Enough keys that a hash order would show; descending so sorted order differs too.
    for (int i = 200; i > 0; --i) {
        // 7919 shares no factor with 1000, so the 200 keys differ: i = 200 gives k800 and i = 199
        // gives k881. A repeated key would be listed twice in added but stored once.
        added.push_back("k" + std::to_string(i * 7919 % 1000));
        dictionary.tryAdd(added.back(), i);
    }
    EXPECT_EQ(keysOf(dictionary), added);
}

TEST(SerializableDictionary, AssigningAnExistingKeyKeepsItsPlaceAndTryAddKeepsTheOldValue) {
    Dictionary dictionary;
    dictionary.tryAdd("a", 1);
    dictionary.tryAdd("b", 2);
    dictionary.tryAdd("c", 3);
    dictionary.insertOrAssign("a", 10);
    // tryAdd returns the value now stored and whether it was added, so for a present key it hands
    // back the old 2, not 20.
    const auto [stored, added] = dictionary.tryAdd("b", 20);
    EXPECT_FALSE(added);
    EXPECT_EQ(stored, 2);
    EXPECT_EQ(keysOf(dictionary), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(*dictionary.find("a"), 10);
    EXPECT_EQ(dictionary.size(), 3u);
}

TEST(SerializableDictionary, KeysCompareExactlySoCaseVariantsAndTheEmptyKeyAreSeparate) {
    Dictionary dictionary;
    dictionary["Key"] = 1;
    dictionary["key"] = 2;
    dictionary[""] = 3;
    EXPECT_EQ(dictionary.size(), 3u);
    EXPECT_EQ(*dictionary.find("Key"), 1);
    EXPECT_EQ(*dictionary.find(""), 3);
    EXPECT_EQ(dictionary.find("KEY"), nullptr);
}

TEST(SerializableDictionary, AStoredValueStaysAtItsAddressWhileManyPairsAreAdded) {
    Dictionary dictionary;
    // Taken before 10000 more pairs go in; if growth moved the values, this pointer would no
    // longer reach the stored one.
    int* first = &dictionary["first"];
    for (int i = 0; i < 10000; ++i) {
        dictionary["k" + std::to_string(i)] = i;
    }
    *first = 99;
    EXPECT_EQ(*dictionary.find("first"), 99);
}

TEST(SerializableDictionary, TheNamedValueFormRoundTripsCountAndOrder) {
    Dictionary dictionary;
    dictionary["z"] = 1;
    dictionary["a"] = 2;
    NamedValues values;
    dictionary.writeNamedValues(values);
    EXPECT_EQ(std::any_cast<std::size_t>(values.at("ItemCount")), 2u);
    // Items are numbered from 0 in order of insertion, so a, added second, is Item1.
    EXPECT_EQ((std::any_cast<std::pair<std::string, int>>(values.at("Item1"))),
              (std::pair<std::string, int>{"a", 2}));
    const Dictionary back = Dictionary::readNamedValues(values);
    EXPECT_EQ(keysOf(back), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(*back.find("a"), 2);
}

TEST(SerializableDictionary, TheNamedValueFormRefusesAMissingItemAndARepeatedKey) {
    // ItemCount promises two items but Item1 is absent.
    NamedValues missing{{"ItemCount", std::size_t{2}},
                        {"Item0", std::pair<std::string, int>{"a", 1}}};
    EXPECT_THROW(Dictionary::readNamedValues(missing), std::invalid_argument);

    NamedValues repeated{{"ItemCount", std::size_t{2}},
                         {"Item0", std::pair<std::string, int>{"a", 1}},
                         {"Item1", std::pair<std::string, int>{"a", 2}}};
    EXPECT_THROW(Dictionary::readNamedValues(repeated), std::invalid_argument);

    // The literal 1 is an int, and any_cast does not convert it to std::size_t, so the count's
    // type must match exactly.
    NamedValues wrongType{{"ItemCount", 1}};
    EXPECT_THROW(Dictionary::readNamedValues(wrongType), std::bad_any_cast);
}
