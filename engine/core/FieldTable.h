#pragma once
// The serialised fields of a class, written once as a table of names and members:
//
//     static const ComponentFields table{
//         {"interactable", &Button::mInteractable}, {"fadeDuration", &Button::mFadeDuration}};
//
// The same table reads an object's fields, tells which names an asset may use (so a misspelt
// one is reported instead of silently ignored) and lists the fields for the documentation.
// An entry is a name with one of
// - a data member, a member of a data member (fields::Nested) or a member function returning a
//   reference to the value: read by the reader of the value's C++ type, an unqualified
//   ReadField(source, name, value, context) found next to the context's type, so each kind of
//   asset brings its own readers;
// - the same with a reader of its own: a callable (value&, source, name, context), or a member
//   function of the class taking those (for a reader that needs the object itself);
// - a setter, handed the value once it was read (a read that failed keeps the object as it was);
// - a member function (source, context) that reads the field its own way.
// Fields named after their members are listed with GS_FIELDS(Class, member, ...), fields of one
// reader with GS_FIELDS_READ(Class, reader, member, ...).
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Entries for members whose field carries the member's name.
#define GS_FIELDS(Class, ...) GS_FIELDS_FOR_EACH(GS_FIELDS_ENTRY, (Class), __VA_ARGS__)
#define GS_FIELDS_READ(Class, reader, ...) \
    GS_FIELDS_FOR_EACH(GS_FIELDS_ENTRY, (Class, reader), __VA_ARGS__)

#define GS_FIELDS_ENTRY(args, member) GS_FIELDS_ENTRY_I(member, GS_FIELDS_UNPACK args)
#define GS_FIELDS_ENTRY_I(member, ...) GS_FIELDS_ENTRY_II(member, __VA_ARGS__)
#define GS_FIELDS_ENTRY_II(member, Class, ...) \
    { #member, &Class::member __VA_OPT__(, ) __VA_ARGS__ }
#define GS_FIELDS_UNPACK(...) __VA_ARGS__
#define GS_FIELDS_FOR_EACH(macro, args, ...) \
    __VA_OPT__(GS_FIELDS_EXPAND(GS_FIELDS_EACH(macro, args, __VA_ARGS__)))
#define GS_FIELDS_EACH(macro, args, first, ...) \
    macro(args, first) __VA_OPT__(, GS_FIELDS_AGAIN GS_FIELDS_PARENS(macro, args, __VA_ARGS__))
#define GS_FIELDS_AGAIN() GS_FIELDS_EACH
#define GS_FIELDS_PARENS ()
#define GS_FIELDS_EXPAND(...) GS_FIELDS_EXPAND4(GS_FIELDS_EXPAND4(GS_FIELDS_EXPAND4(__VA_ARGS__)))
#define GS_FIELDS_EXPAND4(...) GS_FIELDS_EXPAND3(GS_FIELDS_EXPAND3(GS_FIELDS_EXPAND3(__VA_ARGS__)))
#define GS_FIELDS_EXPAND3(...) GS_FIELDS_EXPAND2(GS_FIELDS_EXPAND2(GS_FIELDS_EXPAND2(__VA_ARGS__)))
#define GS_FIELDS_EXPAND2(...) GS_FIELDS_EXPAND1(GS_FIELDS_EXPAND1(GS_FIELDS_EXPAND1(__VA_ARGS__)))
#define GS_FIELDS_EXPAND1(...) __VA_ARGS__

namespace engine {

namespace fields {
/// The member `inner` of the member `outer`: a field kept in a settings struct of the class.
template <class C, class M, class V>
struct NestedMember {
    M C::*outer;
    V M::*inner;
    V& operator()(C& object) const { return (object.*outer).*inner; }
};
template <class C, class M, class V>
NestedMember<C, M, V> Nested(M C::*outer, V M::*inner) {
    return {outer, inner};
}
}  // namespace fields

namespace field_detail {
// The class whose object an accessor reads a value of.
template <class Access>
struct ObjectOf {
    using type = typename ObjectOf<decltype(&Access::operator())>::type;
};
template <class C, class M>
struct ObjectOf<M C::*> {
    using type = C;
};
template <class C, class M, class V>
struct ObjectOf<fields::NestedMember<C, M, V>> {
    using type = C;
};
}  // namespace field_detail

template <class Owner, class Source, class Context>
class FieldTable {
public:
    using Apply =
        std::function<void(Owner& owner, const Source& source, const char* name, Context& context)>;

    struct Entry {
        /// A value read by `reader`; `access` is a data member, fields::Nested or a member
        /// function returning a reference.
        template <class Access, class Reader>
        Entry(std::string n, Access access, Reader reader)
            : name(std::move(n)),
              apply([access, reader](Owner& o, const Source& s, const char* key, Context& c) {
                  using C = typename field_detail::ObjectOf<Access>::type;
                  C& object = static_cast<C&>(o);
                  auto& value = std::invoke(access, object);
                  if constexpr (std::is_member_function_pointer_v<Reader>)
                      std::invoke(reader, object, value, s, key, c);
                  else
                      reader(value, s, key, c);
              }) {}

        /// A value read by its type's reader.
        template <class Access>
        requires(!std::is_member_function_pointer_v<Access>) Entry(std::string n, Access access)
            : Entry(std::move(n), access, TypeReader{}) {}

        /// A setter taking the value.
        template <class C, class V>
        Entry(std::string n, void (C::*set)(V))
            : name(std::move(n)),
              apply([set](Owner& o, const Source& s, const char* key, Context& c) {
                  std::remove_cvref_t<V> value{};
                  if (ReadField(s, key, value, c)) (static_cast<C&>(o).*set)(value);
              }) {}

        /// A member function that reads the field its own way.
        template <class C>
        Entry(std::string n, void (C::*read)(const Source&, Context&))
            : name(std::move(n)), apply([read](Owner& o, const Source& s, const char*, Context& c) {
                  (static_cast<C&>(o).*read)(s, c);
              }) {}

        std::string name;
        Apply apply;

    private:
        struct TypeReader {
            template <class V>
            void operator()(V& value, const Source& s, const char* key, Context& c) const {
                ReadField(s, key, value, c);
            }
        };
    };

    FieldTable() = default;
    FieldTable(std::initializer_list<Entry> entries) { Add(entries); }
    /// A derived class's table: the base's fields first, read before the class's own; an entry
    /// with a base field's name reads that field the derived class's way.
    FieldTable(const FieldTable& base, std::initializer_list<Entry> entries)
        : mEntries(base.mEntries) {
        Add(entries);
    }

    const std::vector<Entry>& entries() const { return mEntries; }
    const Entry* Find(std::string_view name) const {
        for (const Entry& e : mEntries)
            if (e.name == name) return &e;
        return nullptr;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Entry& e : mEntries) out.push_back(e.name);
        return out;
    }
    /// Reads the entry's field of owner from source.
    void Read(const Entry& entry, Owner& owner, const Source& source, Context& context) const {
        entry.apply(owner, source, entry.name.c_str(), context);
    }

private:
    void Add(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) {
            bool replaced = false;
            for (Entry& mine : mEntries) {
                if (mine.name == e.name) {
                    mine.apply = e.apply;
                    replaced = true;
                }
            }
            if (!replaced) mEntries.push_back(e);
        }
    }

    std::vector<Entry> mEntries;
};

}  // namespace engine
