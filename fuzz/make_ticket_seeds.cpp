// make_ticket_seeds <folder>: writes the ticket fuzzer's first corpus, the
// recipes (TicketRecipe.h) of ticket files of the shapes the quiz meets:
// text and picture tasks, the optional columns, an index, a view in the
// table's place, long values, a table without rows, carried pictures, every
// declared type, encrypted and plain, and one file with damaged bytes. Run
// once by `fuzz/run.sh --seeds`; the corpus in fuzz/corpus/tickets grows
// from there.
#include "TicketRecipe.h"

#include <QDir>
#include <QFile>

#include <cstdio>

using namespace dorvela;
using namespace dorvela::fuzz;

namespace {

// The three helpers below make the cells of a row; RecipeValue carries its kind beside the
// content, so a number and its text form are different cells.
RecipeValue text(const std::string& s)
{
    RecipeValue v;
    v.kind = RecipeValue::Text;
    v.bytes = s;
    return v;
}

RecipeValue number(int64_t n)
{
    RecipeValue v;
    v.kind = RecipeValue::Integer;
    v.integer = n;
    return v;
}

RecipeValue null()
{
    return {};
}

// The ten columns every ticket file has, in the table's order.
std::vector<RecipeColumn> tenColumns()
{
    std::vector<RecipeColumn> columns;
    // The bound is inclusive: RightAnswer is the tenth and last column. The second member is an
    // index into columnTypes(), 0 for the first and last columns and 1 for the eight between.
    for (int i = 0; i <= int(TaskField::RightAnswer); ++i)
        columns.push_back({uint8_t(i), uint8_t(i == 0 || i == int(TaskField::RightAnswer) ? 0 : 1)});
    return columns;
}

// The cells stand in the order of tenColumns() and must stay ten, one to a column. Three variants
// are filled, so right has to be 1 to 3.
std::vector<RecipeValue> textTask(int no, int right)
{
    const std::string n = std::to_string(no);
    return {number(no), text("Вопрос " + n), text("P" + n), text(""), text("да"), text("нет"),
            text("не знаю"), null(), null(), number(right)};
}

TicketRecipe tenTasks(uint8_t flags = 0)
{
    TicketRecipe r;
    r.flags = flags;
    r.columns = tenColumns();
    // no % 3 + 1 gives 2, 3, 1, 2 and so on, which stays within the three variants that textTask
    // fills.
    for (int no = 1; no <= 10; ++no)
        r.rows.push_back(textTask(no, no % 3 + 1));
    return r;
}

// A 1x1 PNG.
std::string onePixel()
{
    // A QByteArray knows its length, so the zero bytes inside the picture survive the way into the
    // string.
    return QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d4944415478"
                               "9c63f8cfc0f01f00050001ff89993d1d0000000049454e44ae426082")
        .toStdString();
}

TicketRecipe withPictures(uint8_t flags)
{
    TicketRecipe r = tenTasks(flags | TicketRecipe::Pictures);
    RecipeValue picture;
    picture.kind = RecipeValue::PictureName;
    picture.count = 1;
    r.rows[0][size_t(TaskField::Picture)] = picture;
    // Besides two whole pictures of P1 there are a lower-case name, a PNG cut to its 8-byte
    // signature and one byte more, P1 with A a second time, and a name that holds a path.
    r.pictures = {{"P1", "A", onePixel()}, {"P1", "G", onePixel()}, {"p2", "a", onePixel().substr(0, 9)},
                  {"P1", "A", "\x00"}, {"../P3", "B", onePixel()}};
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ticket_seeds <folder>\n");
        return 2;
    }
    // The folder must exist already: nothing here makes it, and the first file that cannot be
    // opened ends the run with 1.
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    std::vector<std::pair<const char*, TicketRecipe>> seeds;
    seeds.emplace_back("ten_tasks", tenTasks());
    seeds.emplace_back("ten_tasks_plain", tenTasks(TicketRecipe::Plain));
    {
        TicketRecipe r = tenTasks();
        // Unlike the rows of textTask, this one fills the eighth cell too, a fourth variant, and
        // it gives the table more rows than the ten the quiz plays.
        r.rows.push_back({number(11), text("Куда?"), text("Q11"), text("GV"), text("M1"), text("M2"), text("M3"),
                          text("M4"), null(), number(3)});
        seeds.emplace_back("picture_task", r);
    }
    {
        TicketRecipe r = tenTasks();
        // Each added column needs a cell in every row, or rows and columns no longer match. The
        // blanks at both ends give the reader something to trim, which ticket_fuzzer checks.
        for (int i = int(TaskField::Explanation); i < TaskFieldCount; ++i) {
            r.columns.push_back({uint8_t(i), 1});
            for (auto& row : r.rows)
                row.push_back(text("  Потому что так \t"));
        }
        seeds.emplace_back("every_column", r);
    }
    seeds.emplace_back("index", tenTasks(TicketRecipe::IndexOnNo));
    seeds.emplace_back("view", tenTasks(TicketRecipe::ViewInPlace));
    {
        TicketRecipe r = tenTasks();
        RecipeValue long3000;
        long3000.kind = RecipeValue::LongText;
        long3000.bytes = "Ж ";
        long3000.count = 3000;
        RecipeValue real;
        real.kind = RecipeValue::Real;
        real.real = 1.5;
        // The row is odd in other ways as well: its number is 0, empty texts stand where textTask
        // has nulls, and the right answer is the fraction 1.5.
        r.rows.push_back({number(0), long3000, long3000, text(""), text("a"), text("b"), text(""), text(""), text(""),
                          real});
        seeds.emplace_back("long_values", r);
    }
    {
        TicketRecipe r = tenTasks();
        r.rows.clear();
        seeds.emplace_back("no_rows", r);
    }
    {
        TicketRecipe r = tenTasks(TicketRecipe::TextNumbers);
        // The remainder keeps the index within columnTypes(); with ten columns, at most the first
        // ten types are used.
        for (size_t i = 0; i < r.columns.size(); ++i)
            r.columns[i].type = uint8_t(i % columnTypes().size());
        RecipeValue blob;
        blob.kind = RecipeValue::Blob;
        // The length is given because the bytes hold a zero: without it the string would end after
        // two.
        blob.bytes = std::string("\xff\xfe\x00\x01", 4);
        r.rows[1][1] = blob;
        // The third row now has the text 7 for its number, beside the seventh row's own 7; the
        // fourth has a word for its right answer.
        r.rows[2][0] = text("7");
        r.rows[3][9] = text("два");
        seeds.emplace_back("every_type", r);
    }
    {
        TicketRecipe r = tenTasks();
        r.columns[1].name = uint8_t(TaskFieldCount + 1); // "QTEXT": the same column again in other case
        r.columns.push_back({uint8_t(TaskFieldCount + 2), 2});
        for (auto& row : r.rows)
            row.push_back(number(-1));
        seeds.emplace_back("odd_names", r);
    }
    seeds.emplace_back("pictures", withPictures(0));
    seeds.emplace_back("pictures_plain", withPictures(TicketRecipe::Plain));
    seeds.emplace_back("pictures_odd_table", withPictures(TicketRecipe::OddPictureTable));
    {
        TicketRecipe r = tenTasks();
        // With any patch ticket_fuzzer no longer takes the file as whole: it may fail to open, and
        // its rows are not counted against the recipe.
        r.patches = {{100, 0xff}, {1000, 0}, {2000, 0x0d}};
        seeds.emplace_back("damaged_pages", r);
    }
    RecipeWriter writer;
    // What is written is the recipe in RecipeWriter's form, not a ticket file. Older seeds of the
    // same name are replaced, and a failure leaves those already written in place.
    for (const auto& [name, recipe] : seeds) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(writer.write(recipe)) < 0) {
            std::fprintf(stderr, "make_ticket_seeds: %s: cannot write\n", name);
            return 1;
        }
    }
    return 0;
}
