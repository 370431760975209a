#pragma once

// A ticket file described as what it holds rather than as its pages: the
// ticket table's columns (names and declared types), its rows (values of
// every storage class: null, integer, real, text, blob, long runs of a
// character), the pictures it carries, the shape of the schema around them
// (a view in the table's place, an index, the page size) and whether it is
// encrypted (as every ticket file the quiz reads is) or plain. The ticket
// fuzzer reads a recipe from its input and builds a valid SQLCipher (or
// SQLite) file of it, so that libFuzzer's mutations change rows, pictures
// and column types instead of breaking the file's pages; a few byte patches
// on the built file (a short list at the end of the input) still reach the
// cipher's checks of a damaged page.
//
// The input is read from the front: each field a byte (or two, four or
// eight, little-endian), a text or blob a length then its bytes. An input
// that ends early reads zeros from there on: every input is a recipe.
// RecipeWriter writes the same format, for the seed corpus.

#include "quiz/Task.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace dorvela::fuzz {

struct RecipeValue {
    enum Kind : uint8_t { Null, Integer, Real, Text, Blob, LongText, PictureName, KindCount };
    Kind kind = Null;
    int64_t integer = 0;
    double real = 0;
    std::string bytes; // Text, Blob; LongText: the character repeated
    uint32_t count = 0; // LongText: how many times; PictureName: its number
};

struct RecipeColumn {
    uint8_t name = 0; // a column of taskColumns() by index, or one of extraColumnNames() after them
    uint8_t type = 0; // one of columnTypes()
};

struct RecipePicture {
    std::string name;
    std::string tier;
    std::string png;
};

struct RecipePatch {
    uint32_t offset = 0; // taken modulo the file's size
    uint8_t value = 0;
};

struct TicketRecipe {
    enum Flag : uint8_t {
        Plain = 1, // not encrypted: a file the quiz's reader must refuse
        ViewInPlace = 2,    // Tab_Tickets a view over the table, ordered by its second column
        IndexOnNo = 4,      // an index on No (descending) and QText
        Pictures = 8,       // the picture table, with the pictures below
        OddPictureTable = 16, // the picture table with other column types and an extra column
        TextNumbers = 32,   // No and RightAnswer declared as text
    };
    uint8_t flags = 0;
    uint8_t pageSize = 0; // 0: the engine's default; else 512 << (pageSize % 8), for a plain file
    std::vector<RecipeColumn> columns;
    std::vector<std::vector<RecipeValue>> rows;
    std::vector<RecipePicture> pictures;
    std::vector<RecipePatch> patches;

    bool has(Flag f) const { return (flags & f) != 0; }
};

// Bounds that keep one input quick to build.
constexpr size_t MaxRecipeColumns = 24;
constexpr size_t MaxRecipeRows = 64;
constexpr size_t MaxRecipePictures = 16;
constexpr size_t MaxRecipePatches = 8;
constexpr uint32_t MaxLongText = 1200000; // beyond the reader's 1 MiB bound of one value

// The raw key the encrypted recipes use: SQLCipher takes x'<64 hex digits>'
// as the key itself, without the costly derivation from a passphrase, so
// an input is built and read in a millisecond; and another one.
inline QString recipeKey()
{
    return QStringLiteral("x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'");
}
inline QString otherRecipeKey()
{
    return QStringLiteral("x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D98'");
}

inline const std::vector<const char*>& extraColumnNames()
{
    static const std::vector<const char*> names{"no", "QTEXT", "Extra", "rowid", "Graph ", "VarText_6", ""};
    return names;
}

inline const std::vector<const char*>& columnTypes()
{
    static const std::vector<const char*> types{"integer", "text", "blob", "real", "", "numeric", "varchar(3)", "any"};
    return types;
}

inline std::string recipeColumnName(uint8_t index)
{
    const auto& columns = taskColumns();
    if (index < columns.size())
        return columns[index].name;
    const auto& extra = extraColumnNames();
    return extra[(index - columns.size()) % extra.size()];
}

class RecipeReader {
public:
    RecipeReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint64_t number(int bytes)
    {
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= uint64_t(at_ < size_ ? data_[at_++] : 0) << (8 * i);
        return v;
    }
    uint8_t byte() { return uint8_t(number(1)); }
    // A length (one byte, or two after a 255) then as many bytes as there are.
    std::string bytes()
    {
        size_t length = byte();
        if (length == 255)
            length = size_t(number(2));
        length = std::min(length, size_ - at_);
        std::string s(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

inline TicketRecipe readRecipe(const uint8_t* data, size_t size)
{
    RecipeReader in(data, size);
    TicketRecipe r;
    uint32_t longBudget = MaxLongText + MaxLongText / 2;
    r.flags = in.byte();
    r.pageSize = in.byte();
    r.columns.resize(std::min<size_t>(in.byte(), MaxRecipeColumns));
    for (RecipeColumn& c : r.columns) {
        c.name = in.byte();
        c.type = in.byte();
    }
    r.rows.resize(std::min<size_t>(in.byte(), MaxRecipeRows));
    for (std::vector<RecipeValue>& row : r.rows) {
        row.resize(r.columns.size());
        for (RecipeValue& v : row) {
            v.kind = RecipeValue::Kind(in.byte() % RecipeValue::KindCount);
            switch (v.kind) {
            case RecipeValue::Null:
            case RecipeValue::KindCount:
                break;
            case RecipeValue::Integer:
                v.integer = int64_t(in.number(8));
                break;
            case RecipeValue::Real: {
                const uint64_t bits = in.number(8);
                std::memcpy(&v.real, &bits, sizeof bits);
                break;
            }
            case RecipeValue::Text:
            case RecipeValue::Blob:
                v.bytes = in.bytes();
                break;
            case RecipeValue::LongText: {
                v.bytes = in.bytes();
                // Mostly below 64 KiB; one in sixteen up to 1 MiB and beyond
                // the reader's bound, while all of an input's long texts stay
                // within about that (each page is encrypted when built).
                uint32_t length = uint32_t(in.number(2));
                if ((in.byte() & 0xF0) == 0xF0)
                    length <<= 5;
                v.count = std::min({length, MaxLongText, longBudget});
                longBudget -= v.count;
                break;
            }
            case RecipeValue::PictureName:
                v.count = in.byte();
                break;
            }
        }
    }
    r.pictures.resize(std::min<size_t>(in.byte(), MaxRecipePictures));
    for (RecipePicture& p : r.pictures) {
        p.name = in.bytes();
        p.tier = in.bytes();
        p.png = in.bytes();
    }
    r.patches.resize(std::min<size_t>(in.byte(), MaxRecipePatches));
    for (RecipePatch& p : r.patches) {
        p.offset = uint32_t(in.number(4));
        p.value = in.byte();
    }
    return r;
}

// Writes a recipe in the reader's format.
class RecipeWriter {
public:
    QByteArray write(const TicketRecipe& r)
    {
        out_.clear();
        byte(r.flags);
        byte(r.pageSize);
        byte(uint8_t(r.columns.size()));
        for (const RecipeColumn& c : r.columns) {
            byte(c.name);
            byte(c.type);
        }
        byte(uint8_t(r.rows.size()));
        for (const auto& row : r.rows) {
            for (const RecipeValue& v : row) {
                byte(v.kind);
                switch (v.kind) {
                case RecipeValue::Null:
                case RecipeValue::KindCount:
                    break;
                case RecipeValue::Integer:
                    number(uint64_t(v.integer), 8);
                    break;
                case RecipeValue::Real: {
                    uint64_t bits = 0;
                    std::memcpy(&bits, &v.real, sizeof bits);
                    number(bits, 8);
                    break;
                }
                case RecipeValue::Text:
                case RecipeValue::Blob:
                    bytes(v.bytes);
                    break;
                case RecipeValue::LongText:
                    bytes(v.bytes);
                    if (v.count <= 0xFFFF) {
                        number(v.count, 2);
                        byte(0);
                    } else {
                        number(std::min<uint32_t>(v.count >> 5, 0xFFFF), 2);
                        byte(0xF0);
                    }
                    break;
                case RecipeValue::PictureName:
                    byte(uint8_t(v.count));
                    break;
                }
            }
        }
        byte(uint8_t(r.pictures.size()));
        for (const RecipePicture& p : r.pictures) {
            bytes(p.name);
            bytes(p.tier);
            bytes(p.png);
        }
        byte(uint8_t(r.patches.size()));
        for (const RecipePatch& p : r.patches) {
            number(p.offset, 4);
            byte(p.value);
        }
        return out_;
    }

private:
    void byte(uint8_t b) { out_.append(char(b)); }
    void number(uint64_t v, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            byte(uint8_t(v >> (8 * i)));
    }
    void bytes(const std::string& s)
    {
        if (s.size() < 255) {
            byte(uint8_t(s.size()));
        } else {
            byte(255);
            number(std::min<size_t>(s.size(), 0xFFFF), 2);
        }
        out_.append(s.data(), qsizetype(std::min<size_t>(s.size(), 0xFFFF)));
    }

    QByteArray out_;
};

// What building a recipe made.
struct BuiltTicket {
    bool table = false; // the ticket table (or view) was made with every row
    size_t rows = 0;    // rows put in it
};

namespace detail {

inline bool exec(sqlite3* db, const std::string& sql)
{
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

inline std::string quotedName(const std::string& name)
{
    std::string q = "\"";
    for (char c : name)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

inline void bind(sqlite3_stmt* st, int i, const RecipeValue& v)
{
    switch (v.kind) {
    case RecipeValue::Null:
    case RecipeValue::KindCount:
        sqlite3_bind_null(st, i);
        break;
    case RecipeValue::Integer:
        sqlite3_bind_int64(st, i, v.integer);
        break;
    case RecipeValue::Real:
        sqlite3_bind_double(st, i, v.real);
        break;
    case RecipeValue::Text:
        sqlite3_bind_text(st, i, v.bytes.data(), int(v.bytes.size()), SQLITE_TRANSIENT);
        break;
    case RecipeValue::Blob:
        sqlite3_bind_blob(st, i, v.bytes.data(), int(v.bytes.size()), SQLITE_TRANSIENT);
        break;
    case RecipeValue::LongText: {
        const std::string unit = v.bytes.empty() ? std::string(" ") : v.bytes;
        std::string text;
        text.reserve(size_t(v.count));
        while (text.size() < v.count)
            text += unit;
        text.resize(v.count);
        sqlite3_bind_text(st, i, text.data(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case RecipeValue::PictureName: {
        const std::string name = "P" + std::to_string(v.count % 16);
        sqlite3_bind_text(st, i, name.data(), int(name.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

} // namespace detail

// Builds the file at path anew (keyed with recipeKey() unless plain),
// then applies the recipe's byte patches. Parts the engine refuses (two
// columns of one name, say) are left out; the file is a database whatever
// the recipe.
inline BuiltTicket buildTicket(const TicketRecipe& r, const QString& path)
{
    using detail::exec;
    using detail::quotedName;
    BuiltTicket built;
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return built;
    }
    if (!r.has(TicketRecipe::Plain)) {
        const QByteArray key = recipeKey().toUtf8();
        sqlite3_key(db, key.constData(), int(key.size()));
    }
    // An encrypted file keeps the cipher's page size: the quiz reads it
    // with the defaults, and a file of another one is not a ticket it opens.
    if (r.pageSize != 0 && r.has(TicketRecipe::Plain))
        exec(db, "pragma page_size = " + std::to_string(512 << (r.pageSize % 8)));
    exec(db, "pragma journal_mode = off; pragma synchronous = off");

    const std::string table = r.has(TicketRecipe::ViewInPlace) ? "T" : "Tab_Tickets";
    std::string create = "create table " + table + " (";
    for (size_t i = 0; i < r.columns.size(); ++i) {
        std::string type = columnTypes()[r.columns[i].type % columnTypes().size()];
        const std::string name = recipeColumnName(r.columns[i].name);
        if (r.has(TicketRecipe::TextNumbers) && (name == "No" || name == "RightAnswer"))
            type = "text";
        create += (i ? ", " : "") + quotedName(name) + (type.empty() ? "" : " " + type);
    }
    create += ")";
    if (!r.columns.empty() && exec(db, create)) {
        built.table = true;
        std::string insert = "insert into " + table + " values (";
        for (size_t i = 0; i < r.columns.size(); ++i)
            insert += i ? ", ?" : "?";
        insert += ")";
        sqlite3_stmt* st = nullptr;
        exec(db, "begin");
        if (sqlite3_prepare_v2(db, insert.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            for (const auto& row : r.rows) {
                for (size_t i = 0; i < row.size(); ++i)
                    detail::bind(st, int(i + 1), row[i]);
                if (sqlite3_step(st) == SQLITE_DONE)
                    ++built.rows;
                else
                    built.table = false;
                sqlite3_reset(st);
            }
        } else {
            built.table = false;
        }
        sqlite3_finalize(st);
        exec(db, "commit");
        if (r.has(TicketRecipe::IndexOnNo))
            exec(db, "create index ByNo on " + table + " (No desc, QText)");
        if (r.has(TicketRecipe::ViewInPlace)) {
            const std::string by = recipeColumnName(r.columns[std::min<size_t>(1, r.columns.size() - 1)].name);
            if (!exec(db, "create view Tab_Tickets as select * from T order by " + quotedName(by)))
                built.table = false;
        }
    }
    if (r.has(TicketRecipe::Pictures)) {
        const bool odd = r.has(TicketRecipe::OddPictureTable);
        if (exec(db, odd ? "create table Tab_Pictures (Name blob, Tier integer, Picture text, Extra)"
                         : "create table Tab_Pictures (Name text, Tier text, Picture blob)")) {
            sqlite3_stmt* st = nullptr;
            const char* insert = odd ? "insert into Tab_Pictures values (?, ?, ?, 1)" : "insert into Tab_Pictures values (?, ?, ?)";
            if (sqlite3_prepare_v2(db, insert, -1, &st, nullptr) == SQLITE_OK) {
                for (const RecipePicture& p : r.pictures) {
                    sqlite3_bind_text(st, 1, p.name.data(), int(p.name.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_text(st, 2, p.tier.data(), int(p.tier.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_blob(st, 3, p.png.data(), int(p.png.size()), SQLITE_TRANSIENT);
                    sqlite3_step(st);
                    sqlite3_reset(st);
                }
            }
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(db);

    if (!r.patches.empty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadWrite) && file.size() > 0) {
            for (const RecipePatch& p : r.patches) {
                file.seek(qint64(p.offset % uint64_t(file.size())));
                file.write(reinterpret_cast<const char*>(&p.value), 1);
            }
        }
    }
    return built;
}

} // namespace dorvela::fuzz
