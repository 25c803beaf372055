#pragma once

namespace terevin {

// The declared names of the 297 fields in the order of the field sweep, which is their index in
// the catalog. The catalog's tables are the source; a test holds this list against them.
// clang-format off
inline constexpr const char16_t* FieldNames[] = {
    u"object001", u"object002", u"object003", u"object004", u"object005", u"object006", u"object007", u"object008",
    u"object009", u"object010", u"object011", u"object012", u"object013", u"object014", u"object015", u"object016",
    u"object017", u"object018", u"object019", u"object020", u"object021", u"object022", u"object023", u"object024",
    u"object025", u"object026", u"object027", u"object028", u"object029", u"object030", u"object031", u"object032",
    u"object033", u"object034", u"object035", u"object036", u"object037", u"object038", u"object040", u"object041",
    u"object042", u"object043", u"Object044", u"object045", u"object051", u"object052", u"object053", u"object060",
    u"object061", u"object062", u"object063", u"object070", u"object071", u"object072", u"object073", u"object101",
    u"object103", u"object104", u"object105", u"object108", u"object109", u"object111", u"object115", u"object118",
    u"object119", u"object120", u"object121", u"object122", u"object123", u"object124", u"object125", u"object126",
    u"object127", u"object128", u"object130", u"object131", u"object132", u"object133", u"object134", u"object135",
    u"object142", u"object151", u"object152", u"object153", u"object200", u"object201", u"object202", u"object203",
    u"object204", u"object205", u"object206", u"object207", u"object208", u"object209", u"object210", u"object211",
    u"object212", u"object213", u"object221", u"object222", u"object223", u"object225", u"object231", u"object232",
    u"object234", u"object236", u"object241", u"object242", u"object243", u"object244", u"object245", u"object246",
    u"object247", u"object304", u"object313", u"object322", u"object323", u"object325", u"object330", u"object331",
    u"object334", u"object335", u"object336", u"object341", u"object400", u"object401", u"object410", u"object411",
    u"object412", u"object413", u"object414", u"object415", u"object416", u"object420", u"object421", u"object422",
    u"object423", u"object424", u"object425", u"object426", u"object427", u"object428", u"object429", u"object430",
    u"object431", u"object440", u"object450", u"object451", u"object453", u"object460", u"object470", u"object471",
    u"object472", u"object480", u"object490", u"object511", u"object512", u"object513", u"object514", u"object515",
    u"object516", u"object517", u"object520", u"object521", u"object522", u"object523", u"object524", u"object525",
    u"object526", u"object527", u"object528", u"object529", u"object552", u"object553", u"object613", u"object615",
    u"object620", u"object621", u"object622", u"object713", u"object715", u"object815", u"object901", u"object902",
    u"object903", u"object904", u"object905", u"object906", u"object907", u"object908", u"object909", u"object910",
    u"object911", u"object912", u"object913", u"object914", u"object915", u"object918", u"object919", u"object920",
    u"object921", u"object922", u"object923", u"object924", u"object925", u"object926", u"object927", u"object928",
    u"object930", u"object931", u"object932", u"object933", u"object934", u"object935", u"object936", u"object937",
    u"object938", u"o001", u"o002", u"o003", u"o004", u"o005", u"o006", u"o007",
    u"o008", u"o009", u"o010", u"o011", u"o012", u"o013", u"o014", u"o015",
    u"o016", u"o017", u"o018", u"o019", u"o020", u"o021", u"o022", u"o023",
    u"o024", u"o025", u"o026", u"o027", u"o028", u"o029", u"o030", u"o031",
    u"o032", u"o033", u"o034", u"o035", u"o036", u"o037", u"o038", u"o039",
    u"o040", u"o041", u"o042", u"o043", u"o044", u"o045", u"o046", u"o047",
    u"o048", u"o049", u"o050", u"o051", u"o052", u"o053", u"o054", u"o055",
    u"o056", u"o057", u"o058", u"o059", u"o060", u"o071", u"o072", u"o073",
    u"o074", u"o075", u"o076", u"o077", u"o079", u"o080", u"o081", u"o082",
    u"o083", u"o084", u"o085", u"o086", u"o087", u"o088", u"o089", u"o090",
    u"o091",
};
// clang-format on
inline constexpr int FieldNameCount = int(sizeof(FieldNames) / sizeof(FieldNames[0]));

// A field named in the program's own code. The name is looked up, without regard to case, when
// the code is compiled: a name that is no field does not compile, so no misspelt name can reach
// a field that is not there. Names read from files and templates go through
// Catalog::indexOf instead and simply find no field.
class FieldName {
public:
    consteval FieldName(const char16_t* name)
        : m_index(find(name))
    {
        if (m_index < 0)
            throw "no field of that name"; // a compile-time error
    }
    // No field, for a table's empty column; the Document reads it as empty and writes nothing.
    constexpr FieldName()
        : m_index(-1)
    {}
    static constexpr FieldName none() { return FieldName(); }
    constexpr int index() const { return m_index; }
    constexpr bool isNone() const { return m_index < 0; }

private:
    static consteval char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }
    static consteval bool sameName(const char16_t* a, const char16_t* b)
    {
        for (; *a && *b; ++a, ++b) {
            if (lower(*a) != lower(*b))
                return false;
        }
        return *a == *b;
    }
    static consteval int find(const char16_t* name)
    {
        for (int i = 0; i < FieldNameCount; ++i) {
            if (sameName(FieldNames[i], name))
                return i;
        }
        return -1;
    }

    int m_index;
};

} // namespace terevin
