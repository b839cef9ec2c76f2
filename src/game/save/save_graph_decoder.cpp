#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/save/nrbf_reader.h"
#include "game/save/nrbf_schema.h"
#include "game/save/save_fields.h"

// The generic graph onto the save tree.

namespace slime {
namespace {

using namespace nrbf;
using namespace save_fields;

// Maps the generic graph onto the save tree, checking each class layout
// against the records' own.
class Decoder {
public:
    Decoder(const Graph& graph, size_t fileSize)
        : g_(graph), budget_(4 * fileSize + 65536), claimed_(graph.nodes.size()), checked_(graph.layouts.size(), -1) {}

    SaveData Decode() {
        SaveData data;
        const Node& root = g_.nodes[*g_.nodeById.Find(g_.rootId)];
        if (root.kind != Node::Class) Fail(root.offset, "the root object, a SaveData record");
        Record(root, SaveClass::SaveData, data);
        return data;
    }

private:
    [[noreturn, gnu::cold, gnu::noinline]] void Fail(size_t at, std::string expected) {
        throw Failure{at, std::move(expected)};
    }

    // The node that a member slot stands for, or null. `what` names the
    // member for a message and is only looked at on failure.
    const Node* Resolve(const Slot& s, std::string_view what) {
        switch (s.kind) {
            case Slot::Null: return nullptr;
            case Slot::Inline: return &g_.nodes[s.bits];
            case Slot::Reference: {
                auto index = g_.nodeById.Find(static_cast<int32_t>(s.bits));
                if (!index)
                    Fail(s.offset, std::string(what) + ": object " + std::to_string(s.bits) +
                                       ", which the stream never defines");
                return &g_.nodes[*index];
            }
            case Slot::Primitive: break;
        }
        Fail(s.offset, std::string(what) + ": an object, not a primitive value");
    }

    const Node& Required(const Slot& s, std::string_view what) {
        const Node* n = Resolve(s, what);
        if (!n) Fail(s.offset, std::string(what) + ", not null");
        return *n;
    }

    std::string_view LibraryOf(int32_t id) const { return g_.libraries.at(id); }

    void CheckLayout(const Node& n, SaveClass cls) {
        const StoredClass& stored = Layout(cls);
        if (n.kind != Node::Class) Fail(n.offset, "a " + std::string(stored.name) + " record");
        // A layout is written once and shared by every object of its class.
        int8_t& checked = checked_[n.layout];
        if (checked == static_cast<int8_t>(cls)) return;
        const ClassLayout& l = g_.layouts[n.layout];
        std::string name(stored.name);
        if (l.name != stored.name) Fail(n.offset, "class " + name + ", not " + std::string(l.name));
        bool system = stored.library == Library::System;
        if (l.system != system || (!system && LibraryOf(l.libraryId) != LibraryName(stored.library)))
            Fail(n.offset, "class " + name + " in library " +
                               (system ? std::string("mscorlib") : std::string(LibraryName(stored.library))));
        if (l.memberNames.size() != stored.members.size())
            Fail(n.offset, std::to_string(stored.members.size()) + " members in " + name + ", not " +
                               std::to_string(l.memberNames.size()));
        for (size_t i = 0; i < stored.members.size(); ++i) {
            const StoredMember& want = stored.members[i];
            const MemberType& have = l.memberTypes[i];
            std::string where = name + " member " + std::to_string(i + 1);
            if (l.memberNames[i] != want.name)
                Fail(n.offset, where + " named " + std::string(want.name) + ", not " + std::string(l.memberNames[i]));
            bool same = have.type == want.type;
            if (same && (want.type == BinaryType::Primitive || want.type == BinaryType::PrimitiveArray))
                same = have.primitive == want.primitive;
            if (same && (want.type == BinaryType::Class || want.type == BinaryType::SystemClass))
                same = have.className == want.className;
            if (same && want.type == BinaryType::Class) same = LibraryOf(have.libraryId) == LibraryName(want.classLibrary);
            if (!same) Fail(n.offset, where + " (" + std::string(want.name) + ") of its stored type");
        }
        checked = static_cast<int8_t>(cls);
    }

    // Records and lists belong to exactly one place in the tree.
    void Claim(const Node& n) {
        auto index = static_cast<size_t>(&n - g_.nodes.data());
        if (claimed_[index]) Fail(n.offset, "object " + std::to_string(n.id) + " to be referenced only once");
        claimed_[index] = true;
    }

    void Spend(size_t n, size_t at) {
        if (n > budget_) Fail(at, "shared content in proportion to the file size");
        budget_ -= n;
    }

    // Member access by position; the layout check guarantees the kinds.
    struct Members {
        Decoder& d;
        const Node& n;
        SaveClass cls;
        size_t i = 0;
        const Slot& Next() { return d.g_.SlotOf(n, i++); }
        std::string_view What() const { return Layout(cls).members[i].name; }
        void Bool(std::string_view, bool& out) { out = Bool(); }
        bool Bool() { return Next().bits != 0; }
        void Int(std::string_view, int32_t& out) { out = Int(); }
        int32_t Int() { return static_cast<int32_t>(static_cast<uint32_t>(Next().bits)); }
        void Float(std::string_view, float& out) { out = Float(); }
        float Float() {
            auto b = static_cast<uint32_t>(Next().bits);
            float f;
            std::memcpy(&f, &b, 4);
            return f;
        }
        void Date(std::string_view, DateTime& out) { out = Date(); }
        DateTime Date() { return DateFromRaw(Next().bits); }
        void Str(std::string_view, SaveString& out) { out = Str(); }
        SaveString Str() {
            std::string_view what = What();
            const Slot& s = Next();
            const Node* node = d.Resolve(s, what);
            if (!node) return std::nullopt;
            if (node->kind != Node::String) d.Fail(s.offset, std::string(what) + ": a string");
            d.Spend(node->text.size(), s.offset);
            return std::string(node->text);
        }
        void Big(std::string_view, BigInteger& out) {
            std::string_view what = What();
            out = d.Big(d.Required(Next(), what));
        }
        template <class E>
        void Enum(std::string_view, SaveClass enumClass, E& out) { out = static_cast<E>(Enum(enumClass)); }
        int32_t Enum(SaveClass enumClass) {
            std::string_view what = What();
            const Node& node = d.Required(Next(), what);
            d.CheckLayout(node, enumClass);
            return static_cast<int32_t>(static_cast<uint32_t>(d.g_.SlotOf(node, 0).bits));
        }
        template <class R>
        void Rec(std::string_view, SaveClass recordClass, R& out) {
            std::string_view what = What();
            d.Record(d.Required(Next(), what), recordClass, out);
        }
        template <class T>
        void List(std::string_view, SaveClass listClass, SaveClass elementClass, std::vector<T>& out) {
            std::string_view what = What();
            d.List(d.Required(Next(), what), listClass, elementClass, out);
        }
    };

    BigInteger Big(const Node& node) {
        CheckLayout(node, SaveClass::BigInteger);
        auto sign = static_cast<int32_t>(static_cast<uint32_t>(g_.SlotOf(node, 0).bits));
        const Slot& bitsSlot = g_.SlotOf(node, 1);
        const Node* bits = Resolve(bitsSlot, "_bits");
        if (!bits) return BigInteger(sign);
        if (bits->kind != Node::PrimitiveArray || bits->elementType.primitive != PrimitiveType::UInt32)
            Fail(bitsSlot.offset, "_bits: an array of UInt32");
        if (sign != 1 && sign != -1) Fail(node.offset, "_sign of 1 or -1 beside a digit array");
        Spend(bits->text.size(), bitsSlot.offset);
        words_.resize(static_cast<size_t>(bits->length));
        // An empty array is 0; memcpy may not be handed its null data.
        if (!bits->text.empty()) std::memcpy(words_.data(), bits->text.data(), bits->text.size());
        return BigInteger::FromSignAndWords(sign, words_);
    }

    template <class T>
    void List(const Node& node, SaveClass listClass, SaveClass elementClass, std::vector<T>& out) {
        CheckLayout(node, listClass);
        Claim(node);
        const Node& items = Required(g_.SlotOf(node, 0), "_items");
        auto size = static_cast<int32_t>(static_cast<uint32_t>(g_.SlotOf(node, 1).bits));
        std::string_view elementName = Layout(elementClass).name;
        if (items.kind != Node::ObjectArray || items.elementType.type != BinaryType::Class ||
            items.elementType.className != elementName || LibraryOf(items.elementType.libraryId) != kGameLibrary)
            Fail(items.offset, "an array of " + std::string(elementName));
        if (size < 0 || size > items.length)
            Fail(node.offset, "_size between 0 and the item array's length " + std::to_string(items.length));
        for (int32_t i = 0; i < size; ++i) {
            if (static_cast<uint32_t>(i) >= items.slotCount ||
                g_.positions[items.firstPosition + static_cast<size_t>(i)] != static_cast<uint32_t>(i))
                Fail(items.offset, std::string(elementName) + " at index " + std::to_string(i) + ", not null");
            T record;
            Record(Required(g_.SlotOf(items, static_cast<size_t>(i)), elementName), elementClass, record);
            out.push_back(std::move(record));
        }
        // Keep the capacity, so the list is written back as it was; only as
        // much as the list could plausibly have grown to, though. This comes
        // after the elements, which have proved `size` real: a hostile `_size`
        // over a run of nulls a few bytes long must not reserve gigabytes.
        if (items.length <= std::max(int64_t{2} * size, int64_t{64})) out.reserve(static_cast<size_t>(items.length));
    }

    template <class R>
    void Record(const Node& n, SaveClass cls, R& r) {
        Begin(n, cls);
        Members m{*this, n, cls};
        Fields(m, r);
    }

    void Begin(const Node& n, SaveClass cls) {
        CheckLayout(n, cls);
        Claim(n);
    }

    const Graph& g_;
    size_t budget_;
    std::vector<bool> claimed_;    // by node index
    std::vector<int8_t> checked_;  // by layout index: the class it was found to match
    std::vector<uint32_t> words_;  // scratch for digit arrays
};


}  // namespace

std::optional<SaveData> ReadSaveDataThroughGraph(std::span<const uint8_t> bytes, std::string* error) {
    // The game reads the same file size again and again; keeping the graph's
    // storage per thread spares allocating and touching it anew each time.
    thread_local Graph graph;
    ParseError parseError;
    if (!ParseNrbf(bytes, graph, parseError)) {
        if (error) *error = parseError.Message();
        return std::nullopt;
    }
    try {
        return Decoder(graph, bytes.size()).Decode();
    } catch (const Failure& f) {
        if (error) *error = ParseError{f.offset, f.expected}.Message();
        return std::nullopt;
    }
}

}  // namespace slime
