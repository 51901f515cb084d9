#pragma once
/// A hash dictionary with unique keys that enumerates its pairs in the order they were
/// added, and that writes itself to XML and reads itself back. The translation table and
/// each key's languages are such dictionaries; their order is the order of saved files.

#include "localisation/XmlSerializer.h"

#include <any>
#include <cstddef>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include <pugixml.hpp>

namespace Velmora {

/// Named values of the platform's object serialisation: a bag of values by name.
using NamedValues = std::map<std::string, std::any>;

/// Insertion-ordered dictionary. Pairs are never removed, so the order is stable and
/// references to stored values stay valid while pairs are added.
template <class TKey, class TValue> class SerializableDictionary {
public:
    using value_type = std::pair<const TKey, TValue>;
    using const_iterator = typename std::deque<value_type>::const_iterator;
    using iterator = typename std::deque<value_type>::iterator;

    /// Number of pairs.
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    bool contains(const TKey& key) const { return find(key) != nullptr; }

    /// The value stored under the key, or nullptr. The pointer stays valid for the
    /// dictionary's life.
    TValue* find(const TKey& key) { return const_cast<TValue*>(std::as_const(*this).find(key)); }
    const TValue* find(const TKey& key) const {
        if (m_items.size() <= kLinearLimit) {
            for (const auto& item : m_items) {
                if (item.first == key) {
                    return &item.second;
                }
            }
            return nullptr;
        }
        const auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_items[it->second].second;
    }

    /// Adds the pair unless the key is present; returns the stored value and whether
    /// it was added. An existing value is left unchanged.
    /// The value is forwarded to its place: a large value (a key's dictionary) is
    /// moved once, never copied.
    template <class V = TValue> std::pair<TValue&, bool> tryAdd(const TKey& key, V&& value) {
        return tryEmplace(key, std::forward<V>(value));
    }

    /// As tryAdd, constructing a new value in place from the arguments (none: a
    /// default-constructed value to be filled through the returned reference).
    template <class... Args> std::pair<TValue&, bool> tryEmplace(const TKey& key, Args&&... args) {
        if (TValue* existing = find(key)) {
            return {*existing, false};
        }
        m_items.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                             std::forward_as_tuple(std::forward<Args>(args)...));
        if (m_items.size() > kLinearLimit) {
            if (m_index.empty()) {
                for (std::size_t i = 0; i < m_items.size(); ++i) {
                    m_index.emplace(m_items[i].first, i);
                }
            } else {
                m_index.emplace(key, m_items.size() - 1);
            }
        }
        return {m_items.back().second, true};
    }

    /// Stores the value under the key: a new key goes to the end of the order, an
    /// existing key keeps its place and gets the new value.
    template <class V = TValue> TValue& insertOrAssign(const TKey& key, V&& value) {
        if (TValue* existing = find(key)) {
            *existing = std::forward<V>(value);
            return *existing;
        }
        return tryAdd(key, std::forward<V>(value)).first;
    }

    /// The value under the key, adding a default-constructed one at the end if absent.
    TValue& operator[](const TKey& key) { return tryAdd(key, TValue{}).first; }

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

    /// Appends one Item/Key/Value element per pair, in order, to the element that stands
    /// for the dictionary. An empty dictionary leaves the element empty.
    void writeXml(pugi::xml_node element) const {
        for (const auto& [key, value] : m_items) {
            pugi::xml_node item = element.append_child("Item");
            XmlSerializer<TKey>::write(
                item.append_child("Key").append_child(XmlSerializer<TKey>::elementName), key);
            XmlSerializer<TValue>::write(
                item.append_child("Value").append_child(XmlSerializer<TValue>::elementName), value);
        }
    }

    /// Reads a dictionary written by writeXml from its element. Throws XmlContentError
    /// at the offending node for anything but Item elements holding exactly one Key with
    /// one key and one Value with one value, and for a key met twice. White space
    /// between elements is allowed; comments were dropped by the parser.
    static SerializableDictionary readXml(pugi::xml_node element) {
        SerializableDictionary result;
        // Children are visited in place rather than collected: a main file has one
        // dictionary per key, and collecting them cost more than parsing the file.
        forEachElementChild(element, kDictionaryError, [&](pugi::xml_node item) {
            if (std::string_view(item.name()) != "Item") {
                throw XmlContentError(item, std::string(kDictionaryError) +
                                                ": unexpected element <" + item.name() + "> in <" +
                                                element.name() + ">");
            }
            pugi::xml_node parts[2];
            const std::size_t count = firstElementChildren(item, kDictionaryError, parts, 2);
            if (count != 2 || std::string_view(parts[0].name()) != "Key" ||
                std::string_view(parts[1].name()) != "Value") {
                throw XmlContentError(item, std::string(kDictionaryError) +
                                                ": <Item> must hold <Key> then <Value>");
            }
            TKey key =
                XmlSerializer<TKey>::read(onlyChild(parts[0], XmlSerializer<TKey>::elementName));
            TValue value = XmlSerializer<TValue>::read(
                onlyChild(parts[1], XmlSerializer<TValue>::elementName));
            if (!result.tryAdd(key, std::move(value)).second) {
                throw XmlContentError(item, std::string(kDictionaryError) + ": key " +
                                                XmlSerializer<TKey>::describe(key) +
                                                " occurs twice in <" + element.name() + ">");
            }
        });
        return result;
    }

    /// Writes the named-value form: "ItemCount" holds the pair count (std::size_t),
    /// "Item0", "Item1" ... hold the pairs (std::pair<TKey, TValue>) in order.
    void writeNamedValues(NamedValues& values) const {
        values["ItemCount"] = m_items.size();
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            values["Item" + std::to_string(i)] =
                std::pair<TKey, TValue>(m_items[i].first, m_items[i].second);
        }
    }

    /// Reads the named-value form, adding the pairs in their numbered order. Throws
    /// std::invalid_argument for a missing entry or a key met twice, and std::bad_any_cast
    /// for an entry of another type.
    static SerializableDictionary readNamedValues(const NamedValues& values) {
        SerializableDictionary result;
        const std::size_t count = std::any_cast<std::size_t>(required(values, "ItemCount"));
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = "Item" + std::to_string(i);
            const auto& pair =
                std::any_cast<const std::pair<TKey, TValue>&>(required(values, name));
            if (!result.tryAdd(pair.first, pair.second).second) {
                throw std::invalid_argument("named values: " + name + " repeats a key");
            }
        }
        return result;
    }

private:
    static constexpr const char* kDictionaryError = "Error in Deserialization of Dictionary";
    /// Up to this many pairs a scan finds a key faster than hashing, and the index (one
    /// allocation per pair) is not built: a key's languages never need it.
    static constexpr std::size_t kLinearLimit = 8;

    static pugi::xml_node onlyChild(pugi::xml_node part, const char* expectedName) {
        pugi::xml_node child;
        if (firstElementChildren(part, kDictionaryError, &child, 1) != 1 ||
            std::string_view(child.name()) != expectedName) {
            throw XmlContentError(part, std::string(kDictionaryError) + ": <" + part.name() +
                                            "> must hold exactly one <" + expectedName + ">");
        }
        return child;
    }

    static const std::any& required(const NamedValues& values, const std::string& name) {
        const auto it = values.find(name);
        if (it == values.end()) {
            throw std::invalid_argument("named values: " + name + " is missing");
        }
        return it->second;
    }

    std::deque<value_type> m_items;
    /// Key to position in m_items; built once there are more than kLinearLimit pairs.
    std::unordered_map<TKey, std::size_t> m_index;
};

} // namespace Velmora
