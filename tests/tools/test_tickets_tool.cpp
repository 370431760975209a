// The tickets tool run as a program: build, dump, check, and the shipped
// ticket file of the build.
#include "quiz/TicketFile.h"
#include "quiz/TicketPictureSizes.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/PngDecoder.h"
#include "toolkit/ScrambledPicture.h"
#include "toolkit/ScreenLayout.h"

#include "quiz/TicketFixture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <png.h>
#include <vector>
#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// exitCode stays at -1 unless the tool ended by itself, so a run that hung, crashed or never
// started matches none of the codes 0, 1 and 2 the tests expect.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The application folder comes from the environment of the test run. When the variable is not set
// this is an empty string, the tool is then looked for at /tools/tickets, and its runs report -1.
QString appDir()
{
    return qEnvironmentVariable("DORVELA_APP_DIR");
}

// Runs the tool to its end and returns its exit code with the two output channels kept apart,
// since the tests tell results on standard output from complaints on standard error.
ToolRun runTool(const QStringList& args)
{
    QProcess p;
    // Its English texts, whatever the locale of the test.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These three take precedence over LANG when messages are translated, so setting LANG alone
    // would not be enough. The rest of the environment is passed on as it is.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(name);
    // The language is the plain C one but the character set is UTF-8, because task texts are
    // Cyrillic and the output is decoded as UTF-8 below.
    env.insert("LANG", "C.UTF-8");
    p.setProcessEnvironment(env);
    p.start(appDir() + QStringLiteral("/tools/tickets"), args);
    ToolRun r;
    // False both when the tool could not be started and when it still runs after 60 seconds. The
    // result then keeps its -1 and empty texts, and a process still running is killed when p goes
    // out of scope.
    if (!p.waitForFinished(60000))
        return r;
    // After a crash exitCode() means nothing, so a crash is turned into -1 and cannot pass for one
    // of the tool's own codes.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The folder must exist already, as opening a file does not create it. The assertion leaves this
// function only: the calling test goes on, though it is marked as failed. The file is closed on
// return, so a tool started afterwards sees all the bytes.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// A file that is missing or cannot be opened gives the same empty array as an empty one. The tests
// compare with contents such as "kept", so a lost file shows as a difference.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A text task; variants "a", "b", "c".
QByteArray textTask(int no, const char* graph = nullptr, int right = 2)
{
    return QStringLiteral("[%1]\nQText = Вопрос %1\nGraph = %2\nVarText_1 = a\nVarText_2 = b\n"
                          "VarText_3 = c\nRightAnswer = %3\n\n")
        .arg(no)
        .arg(graph ? QString::fromUtf8(graph) : QStringLiteral("Q%1").arg(no))
        .arg(right)
        .toUtf8();
}

// A task with graphic variants over the strip GV and overlays M<no>_1..5
// (variant 5 has none).
QByteArray graphicTask(int no, int right = 3)
{
    QString s = QStringLiteral("[%1]\nQText = Куда ехать?\nGraph = Q%1\nVarGraph = GV\n").arg(no);
    // The first arg() fills both places of %1 with the variant and the second fills %2 with the
    // task: n = 2 and no = 6 give "VarText_2 = M6_2".
    for (int n = 1; n <= 4; ++n)
        s += QStringLiteral("VarText_%1 = M%2_%1\n").arg(n).arg(no);
    return (s + QStringLiteral("RightAnswer = %1\n\n").arg(right)).toUtf8();
}

// The base ticket of most cases: tasks 3, 6 and 9 are graphic with right answer 3, the other seven
// are text tasks with right answer 2. The broken cases pick their task by this pattern, so
// changing it moves their expected messages.
QByteArray tenTasks()
{
    QByteArray s;
    for (int no = 1; no <= 10; ++no)
        s += no % 3 == 0 ? graphicTask(no) : textTask(no);
    return s;
}

// A PNG of this size all in one colour, written with a palette of that one
// colour: the tests write hundreds of them, and every check decodes them all.
QByteArray pngOfSize(QSize size, uint32_t colour = 0xFF6F9FC4)
{
    // libpng's simplified interface wants the structure zeroed and its version set before any
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(size.width());
    image.height = png_uint_32(size.height());
    // With a colour-mapped format the pixels passed in are indices of one byte each and the
    // colours come separately, as three bytes per entry here.
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 1;
    // The top byte, the alpha, is dropped, so the picture is opaque: 0xFF6F9FC4 becomes 6F, 9F,
    // C4.
    const uint8_t rgb[3] = {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)};
    // Every pixel is index 0, the one entry of the colour map.
    const std::vector<uint8_t> indices(size_t(size.width()) * size_t(size.height()), 0);
    QByteArray png;
    png_alloc_size_t bytes = 0;
    // Without a buffer the call only works out how many bytes the PNG needs; the second call then
    // writes into a buffer of that length. The row stride of 0 means rows without gaps. These are
    // EXPECTs because an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &bytes, 0, indices.data(), 0, rgb)) << image.message;
    png.resize(qsizetype(bytes));
    EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &bytes, 0, indices.data(), 0, rgb)) << image.message;
    // The writing call sets bytes to the length it really wrote, so the array ends where the PNG
    // ends.
    png.resize(qsizetype(bytes));
    return png;
}

// A picture file named file holding a plain PNG of this size. The PNG of
// each size is made once.
QByteArray pictureOfSize(const QString& file, QSize size)
{
    // Keyed by a pair of numbers because QSize has no ordering, which QMap needs. Being static,
    // the map serves all tests that run in this process.
    static QMap<std::pair<int, int>, QByteArray> pngs;
    // A size not seen before gets an empty entry here, and through the reference the PNG made
    // below is stored in the map.
    QByteArray& png = pngs[{size.width(), size.height()}];
    if (png.isEmpty())
        png = pngOfSize(size);
    // Packing takes the file name as well, so it is done anew for each file even when the PNG
    // comes from the map. A failed packing gives empty bytes.
    return packPictureFile(PictureKind::Png, png, file, PictureFormat::PictureKey).value_or(QByteArray());
}

// The size a ticket picture of this name must have in a tier: the strip GV
// holds the five variants, the others are question pictures and overlays.
QSize sizeFor(const QString& name, const LayoutTier& tier)
{
    // The tiers differ in all these sizes. As the expected messages below show, a question picture
    // is 500x250 in FORM.A/ and 750x375 in FORM.C/, the strip is 640x205 in FORM.B/ and an overlay
    // 1800x900 in FORM.G/.
    const TicketPictureSizes sizes = ticketPictureSizes(tier);
    if (name == QStringLiteral("GV"))
        return sizes.variants;
    // Decided by the first letter alone, which is enough for the names the fixture uses: M6_2 is
    // an overlay, Q6 a question picture.
    return name.startsWith(QLatin1Char('M')) ? sizes.overlay : sizes.question;
}

// Every picture tenTasks names, in the picture folder of every tier under
// root, at the size the ticket screen expects there.
void makePictures(const QString& root)
{
    // One strip, ten question pictures and four overlays for each of tasks 3, 6 and 9 make 23
    // names, written once per tier. Q11 is not among them.
    QStringList names{"GV"};
    for (int no = 1; no <= 10; ++no) {
        names << QStringLiteral("Q%1").arg(no);
        // The condition on no stands in the loop head, so for a text task the loop ends before its
        // first round. The numbers follow graphicTask, which names no overlay for variant 5.
        for (int n = 1; n <= 4 && no % 3 == 0; ++n)
            names << QStringLiteral("M%1_%2").arg(no).arg(n);
    }
    for (const LayoutTier& tier : layoutTiers()) {
        // The tier's folder name carries its own closing slash, so the file name is appended to it
        // directly below.
        const QString folder = root + QLatin1Char('/') + QString::fromLatin1(tier.pictureFolder);
        QDir().mkpath(folder);
        for (const QString& name : names) {
            const QString file = name + QStringLiteral(".BPF");
            writeFile(folder + file, pictureOfSize(file, sizeFor(name, tier)));
        }
    }
}

// Runs SQL on the ticket file Tickets.dbs in root, as someone with the
// password might.
void changeTicket(const QString& root, const QString& sql)
{
    sqlite3* db = nullptr;
    // sqlite3_open creates a missing file rather than failing, so the ticket has to be built
    // before this is called.
    ASSERT_EQ(sqlite3_open((root + "/Tickets.dbs").toUtf8().constData(), &db), SQLITE_OK);
    // The key has to be set before the first statement touches the file. The last argument is its
    // length in bytes. A wrong key shows only when a statement runs.
    ASSERT_EQ(sqlite3_key(db, "kzrtpl", 6), SQLITE_OK);
    // Runs all statements of the text, which may be several divided by semicolons. It is not an
    // ASSERT, so the database is closed even after a failure. Texts put into the SQL by the
    // callers must hold no single quote, as nothing is escaped here.
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// An explanation within the 300 characters the quiz keeps that the plate
// still shows cut short on the smallest screen.
QString longExplanation()
{
    // The sentence with its closing blank has 63 characters, five of them 315, cut to 290. That is
    // under the 300, so the length rule does not object and only the room on the screen decides.
    return QStringLiteral("Регулировщик стоит к тебе грудью, и поэтому переходить нельзя. ").repeated(5).left(290).trimmed();
}

// A first variant long enough to leave no room for the explanation beside
// the variants, where a long one would have five lines.
QString longVariant()
{
    // At 61 characters it is far below the 300 a variant may have, so it causes no complaint of
    // its own about length.
    return QStringLiteral("Регулировщик стоит к тебе грудью, и поэтому переходить нельзя");
}

// Each test gets a folder of its own that goes away with it, so no test sees the ticket or the
// pictures of another.
class TicketsTool : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works without its
    // folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString path(const QString& name) const { return dir_.path() + '/' + name; }

    // The source and the ticket have fixed names in the test's folder, and extra options follow
    // the two paths. A ticket from an earlier call is not removed, and build refuses to replace a
    // file without --force, so a test that builds twice must pass --force or delete the first one.
    ToolRun buildTicket(const QByteArray& source, const QStringList& extra = {})
    {
        writeFile(path("source.txt"), source);
        return runTool(QStringList{"build", path("source.txt"), path("Tickets.dbs")} + extra);
    }

    QTemporaryDir dir_;
};

// Fixes the exit codes scripts can rely on: 0 for help, 2 for a command line that cannot be
// understood. The other tests expect 1 for work that was understood but failed.
TEST_F(TicketsTool, HelpAndWrongUsage)
{
    const ToolRun help = runTool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("dorvela-tickets build")) << help.out.toStdString();
    // In turn: no command, a path too few, a path too many, an unknown option, an option without
    // its value, an unknown command.
    for (const QStringList& args :
         {QStringList{}, QStringList{"build", "only-one"}, QStringList{"check", "a", "b"},
          QStringList{"dump", "x", "--bogus"}, QStringList{"dump", "x", "--password"}, QStringList{"make", "x"}}) {
        const ToolRun r = runTool(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("Usage")) << args.join(' ').toStdString();
    }
}

TEST_F(TicketsTool, BuildThenDumpGivesTheTasksInOrderOfNo)
{
    // A byte-order mark, CRLF line ends, comments, blanks around values,
    // tasks out of order.
    const QByteArray source = "\xEF\xBB\xBF# ticket\r\n[20]\r\nQText =   Последний   \r\nGraph = Q20\r\n"
                              "VarText_1 = да\r\nVarText_2 = нет\r\nRightAnswer = 1\r\n"
                              "Explanation =  Потому что так.  \r\nAnswerGraph =  A20_1 ;A20_2  \r\n\r\n"
                              "[3]\nRightAnswer = 5\nGraph=Q03\nQText=Первый — с тире\nVarGraph = GV\n"
                              "VarText_5 = M03_5\nVarDescr_5 = стоп\n";
    const ToolRun build = buildTicket(source);
    ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();
    EXPECT_TRUE(build.out.contains("2 tasks")) << build.out.toStdString();

    const ToolRun dump = runTool({"dump", path("Tickets.dbs")});
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    // Dump writes the columns in one fixed order whatever their order in the source: task 3 gives
    // RightAnswer first there and it comes after the variants here. Columns without a value are
    // left out. Only the outer blanks of a value go, so the blank before the semicolon in
    // AnswerGraph stays.
    EXPECT_EQ(dump.out.toStdString(),
              "[3]\nQText = Первый — с тире\nGraph = Q03\nVarGraph = GV\nVarText_5 = M03_5\nRightAnswer = 5\n"
              "VarDescr_5 = стоп\n\n"
              "[20]\nQText = Последний\nGraph = Q20\nVarText_1 = да\nVarText_2 = нет\nRightAnswer = 1\n"
              "Explanation = Потому что так.\nAnswerGraph = A20_1 ;A20_2\n");

    // The program's store reads the same rows.
    TicketFile file;
    ASSERT_TRUE(file.open(path("Tickets.dbs"), "kzrtpl"));
    const auto table = file.query(ticketQueryLines());
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 2);
    EXPECT_EQ(table->rows[0][table->columnIndex("RightAnswer")].integer, 5);
    // A column the source did not give reads as empty text.
    EXPECT_TRUE(table->rows[0][table->columnIndex("VarText_1")].text.isEmpty());
    EXPECT_TRUE(table->rows[0][table->columnIndex("Explanation")].text.isEmpty());
    EXPECT_EQ(table->rows[1][table->columnIndex("Explanation")].text, QStringLiteral("Потому что так."));
    // Rows and variantDescriptions count from 0, answerPicture from 1. So tasks[0] is the task
    // with No 3, and its variantDescriptions[4] belongs to variant 5.
    const QList<Task> tasks = tasksOfTicketTable(*table);
    EXPECT_EQ(tasks[0].variantDescriptions[4], QStringLiteral("стоп"));
    // The list is stored as "A20_1 ;A20_2"; the blank before the semicolon has to be gone once it
    // is split into names.
    EXPECT_EQ(tasks[1].answerPicture(1), QStringLiteral("A20_1"));
    EXPECT_EQ(tasks[1].answerPicture(2), QStringLiteral("A20_2"));
    // Task 3 has no AnswerGraph, so the overlay of variant 5 itself is the picture shown after
    // that answer.
    EXPECT_EQ(tasks[0].answerPicture(5), QStringLiteral("M03_5")) << "a picture variant's own";
    EXPECT_TRUE(tasks[1].variantDescriptions[4].isEmpty());
}

// The fixture's table has no Explanation column, as older ticket files.
TEST_F(TicketsTool, DumpShowsControlCharactersEscaped)
{
    // Written straight into a database because build refuses control characters in a source, so
    // such a value can only come from a file made in another way.
    ASSERT_TRUE(makeTicketFixture(path("Tickets.dbs"), "kzrtpl",
                                  {ticketTableStatement(),
                                   "insert into Tab_Tickets values (1, 'a' || char(10) || 'b', 'Q1', null, "
                                   "'x' || char(9), null, null, null, null, 2)"}));
    const ToolRun dump = runTool({"dump", path("Tickets.dbs")});
    EXPECT_EQ(dump.exitCode, 0);
    // The line feed becomes \x0A and the tab \x09, so each value stays on its own line of the
    // dump. The b after \x0A is the letter from the text. The null columns are not shown.
    EXPECT_EQ(dump.out.toStdString(), "[1]\nQText = a\\x0Ab\nGraph = Q1\nVarText_1 = x\\x09\nRightAnswer = 2\n");
}

TEST_F(TicketsTool, TheFileOpensOnlyWithItsPassword)
{
    // This password has letters outside ASCII and a blank, so it also tests that the tool and the
    // store turn it into the same key.
    ASSERT_EQ(buildTicket(tenTasks(), {"--password", "Секрет 1"}).exitCode, 0);
    TicketFile file;
    EXPECT_TRUE(file.open(path("Tickets.dbs"), "Секрет 1"));
    // The wrong ones are an empty password, the one the tool uses by default, and the right one
    // without its ending.
    for (const char* wrong : {"", "kzrtpl", "Секрет"})
        EXPECT_FALSE(file.open(path("Tickets.dbs"), QString::fromUtf8(wrong))) << wrong;

    // Nothing of the content is readable in the file's bytes.
    const QByteArray bytes = readFile(path("Tickets.dbs"));
    // An SQLite file without encryption begins with this text. The table name and the question
    // word would also stand in it as plain bytes.
    EXPECT_FALSE(bytes.contains("SQLite format 3"));
    EXPECT_FALSE(bytes.contains(QStringLiteral("Вопрос").toUtf8()));
    EXPECT_FALSE(bytes.contains("Tab_Tickets"));

    // Without --password the tool tries its default one, which does not fit this file.
    const ToolRun dump = runTool({"dump", path("Tickets.dbs")});
    EXPECT_EQ(dump.exitCode, 1);
    EXPECT_TRUE(dump.err.contains("wrong password")) << dump.err.toStdString();
    EXPECT_FALSE(dump.err.contains("Секрет 1"));
    // --force is given so that the existing ticket cannot be the reason for the refusal; what is
    // left is the empty password.
    EXPECT_EQ(buildTicket(tenTasks(), {"--password", "", "--force"}).exitCode, 1);
}

TEST_F(TicketsTool, BadSourcesAreRefusedWithTheirLine)
{
    const struct { const char* name; QByteArray source; const char* says; } cases[] = {
        {"columnFirst", "QText = x\n", "line 1: a column before the first task heading"},
        {"badHeading", "[one]\nRightAnswer = 1\n", "line 1: \"[one]\" is not a task heading"},
        {"sameNo", textTask(1) + textTask(1), "line 9: task number 1 is used twice"},
        {"noEquals", "[1]\nQText\n", "line 2: expected \"column = value\""},
        {"unknown", "[1]\nQtext = x\nRightAnswer = 1\n", "line 2: unknown column \"Qtext\""},
        {"twice", "[1]\nGraph = a\nGraph = b\nRightAnswer = 1\n", "line 3: Graph is given twice"},
        {"notANumber", "[1]\nRightAnswer = два\n", "line 2: RightAnswer \"два\" is not a whole number"},
        {"noRight", "[1]\nQText = x\n\n[2]\nRightAnswer = 1\n", "line 1: task [1] has no RightAnswer"},
        {"notUtf8", "[1]\nQText = \xcf\xf0\xe8\n", "line 2: not UTF-8 text"},
        {"control", "[1]\nQText = a\x01z\nRightAnswer = 1\n", "line 2: the value of QText holds a control"},
        {"empty", "# nothing\n", "no tasks"},
    };
    // The old file stands in the way and --force is not given, yet each case expects the fault of
    // its source as the reason. So build has to read the source before it objects to the existing
    // file.
    writeFile(path("Tickets.dbs"), "kept");
    for (const auto& c : cases) {
        const ToolRun r = buildTicket(c.source);
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(readFile(path("Tickets.dbs")), "kept") << c.name; // the old file stays
    }
    // A refused build must not leave a partly made ticket beside the old one either.
    EXPECT_FALSE(QFile::exists(path("Tickets.dbs.part")));
}

TEST_F(TicketsTool, CheckPassesOnACompleteTicket)
{
    makePictures(dir_.path());
    // Task 11 names the picture Q11, which makePictures does not make. The check passes all the
    // same, because tasks after the tenth are counted but not examined.
    ASSERT_EQ(buildTicket(tenTasks() + textTask(11)).exitCode, 0);
    const ToolRun r = runTool({"check", path("Tickets.dbs")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("OK, 11 tasks (tasks after the tenth are never shown)")) << r.out.toStdString();

    // A name that differs from its file's only in case passes, with a note.
    QDir().rename(path("FORM.B/Q2.BPF"), path("FORM.B/q2.bpf"));
    const ToolRun cased = runTool({"check", path("Tickets.dbs")});
    EXPECT_EQ(cased.exitCode, 0) << cased.err.toStdString();
    // Only the copy in FORM.B/ was renamed, so the note names that folder alone.
    EXPECT_TRUE(cased.out.contains("note: task 2 (No 2): question picture Q2.BPF is found as q2.bpf in FORM.B/"))
        << cased.out.toStdString();

    // A question picture without words for a child who cannot see it is
    // warned of and still passes; with them, no warning.
    EXPECT_TRUE(cased.out.contains("note: task 1 (No 1): warning: the question picture has no words"))
        << cased.out.toStdString();
    // From here on the ticket has ten tasks again. The line end in the replaced text keeps "Graph
    // = Q10" from being changed as well.
    QByteArray described = tenTasks();
    described.replace("Graph = Q1\n", "Graph = Q1\nGraphDescr = Регулировщик стоит лицом к нам\n");
    // Build would refuse to replace the first ticket without --force.
    QFile::remove(path("Tickets.dbs"));
    ASSERT_EQ(buildTicket(described).exitCode, 0);
    const ToolRun words = runTool({"check", path("Tickets.dbs")});
    EXPECT_EQ(words.exitCode, 0) << words.err.toStdString();
    EXPECT_FALSE(words.out.contains("task 1 (No 1): warning")) << words.out.toStdString();
    // Task 2 still has no description, which shows that the missing warning for task 1 comes from
    // its words and not from warnings being off.
    EXPECT_TRUE(words.out.contains("task 2 (No 2): warning")) << words.out.toStdString();

    // The pictures may lie elsewhere.
    QDir().rename(path("FORM.A"), path("elsewhere"));
    // Without --pictures the check looks for the folders beside the ticket file, so one tier
    // folder moved away is enough to fail it.
    EXPECT_EQ(runTool({"check", path("Tickets.dbs")}).exitCode, 1);
}

// One way a ticket can be wrong. The defect is either in the source text or is made by spoil after
// a good build, the way for missing pictures and for contents that build itself refuses.
struct BrokenTicket {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    // A function, so that the source is put together when the test runs.
    std::function<QByteArray()> source;
    // Gets the folder that holds Tickets.dbs and the FORM.* folders.
    std::function<void(const QString& root)> spoil; // may be empty
    // UTF-8 text that must occur in standard error, not the whole of it.
    const char* says;
};

class TicketsCheck : public TicketsTool, public ::testing::WithParamInterface<BrokenTicket> {};

// The order matters: pictures first, then the build, then the damage, and only then the check. A
// case that damages a picture would be undone if makePictures came later.
TEST_P(TicketsCheck, FailsWithTheReason)
{
    makePictures(dir_.path());
    const BrokenTicket& c = GetParam();
    // The build has to succeed, so that the failure below belongs to check. This also shows which
    // defects build lets pass, such as a gap between the variants or an empty question.
    ASSERT_EQ(buildTicket(c.source(), {"--no-screen-check"}).exitCode, 0);
    // Calling an empty std::function would throw.
    if (c.spoil)
        c.spoil(dir_.path());
    const ToolRun r = runTool({"check", path("Tickets.dbs")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
}

// The strip of variants GV in FORM.B/ is recognised as a PNG picture file,
// but its body is no PNG.
void damageStrip(const QString& root)
{
    writeFile(root + "/FORM.B/GV.BPF", *packPictureFile(PictureKind::Png, "not a png", "GV.BPF", PictureFormat::PictureKey));
}

// Changes a copy and returns it. Every occurrence is replaced, so from has to be long enough to
// fit one task only. A text that does not occur leaves the source as it was, and the case then
// fails because its expected message never comes.
QByteArray replace(QByteArray s, const char* from, const char* to)
{
    return s.replace(from, to);
}

// The same for a replacement put together at run time, such as a long run of one letter.
QByteArray replace(QByteArray s, const char* from, const QByteArray& to)
{
    return s.replace(from, to);
}

// Cases with {} as the third value have their defect in the source already. The replaced pieces
// repeat the lines of textTask exactly and begin with the question's number so that one task is
// hit. Lengths sit where the rule can be seen: 301 characters against a limit of 300, and a name
// of 300 letters that makes 304 bytes with ".BPF" against 255.
INSTANTIATE_TEST_SUITE_P(
    Broken, TicketsCheck,
    ::testing::Values(
        BrokenTicket{"nineTasks", [] {
                         const QByteArray all = tenTasks();
                         // Keeps everything before the tenth heading, which leaves nine whole
                         // tasks.
                         return all.left(all.indexOf("[10]"));
                     },
                     {}, "only 9 task(s); a ticket needs at least ten"},
        BrokenTicket{"missingPicture", tenTasks,
                     [](const QString& root) { QFile::remove(root + "/FORM.C/Q4.BPF"); },
                     "task 4 (No 4): question picture Q4.BPF is missing in FORM.C/"},
        BrokenTicket{"damagedPicture", tenTasks,
                     damageStrip,
                     "task 3 (No 3): picture of the variants GV.BPF does not load as a picture file in FORM.B/"},
        // A picture is read once however many tasks name it; each of them is told.
        BrokenTicket{"damagedPictureOfALaterTask", tenTasks,
                     damageStrip,
                     "task 9 (No 9): picture of the variants GV.BPF does not load as a picture file in FORM.B/"},
        BrokenTicket{"overlayMissing", tenTasks,
                     [](const QString& root) { QFile::remove(root + "/FORM.D/M6_2.BPF"); },
                     "task 6 (No 6): picture of variant 2 M6_2.BPF is missing in FORM.D/"},
        BrokenTicket{"missingInTheLargestTier", tenTasks,
                     [](const QString& root) { QFile::remove(root + QStringLiteral("/FORM.G/Q1.BPF")); },
                     "task 1 (No 1): question picture Q1.BPF is missing in FORM.G/"},
        BrokenTicket{"questionPictureOfTheWrongSize", tenTasks,
                     [](const QString& root) {
                         // Two tiers are wrong at once and both belong in one message. The 500x250
                         // written to FORM.D/ would be right in FORM.A/, so each size must be
                         // compared with that of its own tier. Tiers with the right size are not
                         // mentioned.
                         writeFile(root + "/FORM.A/Q4.BPF", pictureOfSize("Q4.BPF", QSize(560, 300)));
                         writeFile(root + "/FORM.D/Q4.BPF", pictureOfSize("Q4.BPF", QSize(500, 250)));
                     },
                     "task 4 (No 4): question picture Q4.BPF is 560x300 in FORM.A/ (it should be 500x250), "
                     "500x250 in FORM.D/ (it should be 800x400)"},
        BrokenTicket{"variantsPictureTooTall", tenTasks,
                     [](const QString& root) {
                         // The width is right and only the height differs, 320 instead of 205, so
                         // comparing widths would miss it.
                         writeFile(root + "/FORM.B/GV.BPF", pictureOfSize("GV.BPF", QSize(640, 320)));
                     },
                     "task 3 (No 3): picture of the variants GV.BPF is 640x320 in FORM.B/ (it should be 640x205)"},
        BrokenTicket{"overlayOfTheWrongSize", tenTasks,
                     [](const QString& root) {
                         // Again the right width, this time with too little height. It is one
                         // overlay in one tier, so no other task or folder is to blame.
                         writeFile(root + "/FORM.G/M6_2.BPF", pictureOfSize("M6_2.BPF", QSize(1800, 576)));
                     },
                     "task 6 (No 6): picture of variant 2 M6_2.BPF is 1800x576 in FORM.G/ (it should be 1800x900)"},
        BrokenTicket{"emptyBitmap", tenTasks,
                     [](const QString& root) {
                         // The packed file itself loads, but its bitmap has no content, so the
                         // complaint is about a size of 0x0 and not about a file that does not
                         // load.
                         writeFile(root + "/FORM.C/Q1.BPF",
                                   *packPictureFile(PictureKind::Bitmap, {}, "Q1.BPF", PictureFormat::PictureKey));
                     },
                     "task 1 (No 1): question picture Q1.BPF is 0x0 in FORM.C/ (it should be 750x375)"},
        // Files that build refuses to make, made otherwise.
        BrokenTicket{"rightBeyondVariants", tenTasks,
                     [](const QString& root) { changeTicket(root, "update Tab_Tickets set RightAnswer = 4 where No = 2"); },
                     "task 2 (No 2): RightAnswer 4 is not one of the task's 3 variants"},
        BrokenTicket{"rightBeyondFive", tenTasks,
                     [](const QString& root) { changeTicket(root, "update Tab_Tickets set RightAnswer = 261 where No = 9"); },
                     "task 9 (No 9): RightAnswer 261 is not one of the five graphic variants"},
        BrokenTicket{"explanationCutOnScreen", tenTasks,
                     [](const QString& root) {
                         // The long variant takes the room beside the variants from the
                         // explanation of task 4. The expected text stops at the opening quotation
                         // mark, so the test does not fix where exactly the explanation is cut.
                         changeTicket(root, "update Tab_Tickets set Explanation = '" + longExplanation() + "', VarText_1 = '"
                                                + longVariant() + "' where No = 4");
                     },
                     "task 4 (No 4): the explanation is cut short at 800x600: the quiz shows \""},
        BrokenTicket{"carriedPictureOfTheWrongSize", tenTasks,
                     [](const QString& root) {
                         // The picture table is made by hand, with the PNG passed as a hexadecimal
                         // blob literal. FORM.C/ still holds Q5 at the right 750x375, so the
                         // failure shows that the picture carried in the ticket is the one that
                         // counts.
                         changeTicket(root, "create table Tab_Pictures (Name, Tier, Picture); insert into Tab_Pictures "
                                            "select 'Q5', 'C', Picture from (select x'" + pngOfSize(QSize(20, 10)).toHex()
                                                + "' as Picture)");
                     },
                     "task 5 (No 5): question picture Q5.BPF is 20x10 in the ticket file's tier C (it should be 750x375)"},
        BrokenTicket{"gap", [] { return replace(tenTasks(), "Вопрос 5\nGraph = Q5\nVarText_1 = a\nVarText_2 = b\nVarText_3 = c\nRightAnswer = 2", "Вопрос 5\nGraph = Q5\nVarText_1 = a\nVarText_3 = c\nRightAnswer = 1"); },
                     {}, "task 5 (No 5): VarText_2 is empty but VarText_3 is not"},
        BrokenTicket{"answerPictureMissing", [] { return replace(tenTasks(), "Вопрос 5\nGraph = Q5\nVarText_1 = a\nVarText_2 = b\nVarText_3 = c\nRightAnswer = 2", "Вопрос 5\nGraph = Q5\nVarText_1 = a\nVarText_2 = b\nVarText_3 = c\nRightAnswer = 2\nAnswerGraph = M6_1; NOPE; M6_3"); },
                     {}, "task 5 (No 5): picture after the answer of variant 2 NOPE.BPF is missing in FORM.A/"},
        BrokenTicket{"answerPicturesBeyondTheVariants", [] { return replace(tenTasks(), "Вопрос 5\nGraph = Q5\nVarText_1 = a\nVarText_2 = b\nVarText_3 = c\nRightAnswer = 2", "Вопрос 5\nGraph = Q5\nVarText_1 = a\nVarText_2 = b\nVarText_3 = c\nRightAnswer = 2\nAnswerGraph = M6_1; ; M6_3; M6_4"); },
                     {}, "task 5 (No 5): AnswerGraph names 4 pictures, but the task has only 3 variants"},
        BrokenTicket{"oneVariant", [] { return replace(tenTasks(), "Вопрос 7\nGraph = Q7\nVarText_1 = a\nVarText_2 = b\nVarText_3 = c\nRightAnswer = 2", "Вопрос 7\nGraph = Q7\nVarText_1 = a\nRightAnswer = 1"); },
                     {}, "task 7 (No 7): only 1 text variant(s); a task needs at least two"},
        BrokenTicket{"pathName", [] { return replace(tenTasks(), "Graph = Q1\n", "Graph = ../FORM.A/Q1\n"); },
                     {}, "task 1 (No 1): question picture \"../FORM.A/Q1\" is not a bare file name"},
        BrokenTicket{"nameLongerThanAFileName",
                     [] { return replace(tenTasks(), "Graph = Q1\n", "Graph = " + QByteArray(300, 'L') + "\n"); },
                     {},
                     "task 1 (No 1): question picture \"LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL\u2026\" is too long: "
                     "304 bytes with \".BPF\", a file name has at most 255"},
        BrokenTicket{"questionOverTheCap",
                     [] { return replace(tenTasks(), "QText = Вопрос 8\n", "QText = " + QByteArray(301, 'q') + "\n"); },
                     {}, "task 8 (No 8): the question text has 301 characters; the quiz shows at most 300"},
        BrokenTicket{"variantOverTheCap",
                     [] { return replace(tenTasks(), "Вопрос 2\nGraph = Q2\nVarText_1 = a\n",
                                         "Вопрос 2\nGraph = Q2\nVarText_1 = " + QByteArray(400, 'a') + "\n"); },
                     {}, "task 2 (No 2): VarText_1 has 400 characters; the quiz shows at most 300"},
        BrokenTicket{"noQuestion", [] { return replace(tenTasks(), "QText = Вопрос 8\n", ""); },
                     {}, "task 8 (No 8): the question text is empty"},
        BrokenTicket{"noQuestionPicture", [] { return replace(tenTasks(), "Graph = Q10\n", ""); },
                     {}, "task 10 (No 10): no question picture (Graph is empty)"},
        BrokenTicket{"wrongPassword", tenTasks,
                     [](const QString& root) {
                         // Takes the place of the built ticket with a file under another password,
                         // which the check's default one cannot open.
                         makeTicketFixture(root + "/Tickets.dbs", "other", {ticketTableStatement()});
                     },
                     "cannot open: wrong password or not a ticket file"},
        BrokenTicket{"noTable", tenTasks,
                     [](const QString& root) {
                         // The password fits here, so the file opens and the fault shows only when
                         // the query runs.
                         makeTicketFixture(root + "/Tickets.dbs", "kzrtpl", {"create table T (No)"});
                     },
                     "the ticket query fails: no such table: Tab_Tickets"},
        BrokenTicket{"missingColumn", tenTasks,
                     [](const QString& root) {
                         // The table exists but has two columns only. Graph is the missing one the
                         // message is to name.
                         makeTicketFixture(root + "/Tickets.dbs", "kzrtpl", {"create table Tab_Tickets (No, QText)"});
                     },
                     "the ticket table has no column Graph"}),
    [](const auto& test) { return std::string(test.param.name); });

// The ticket file the build puts into the application folder.
TEST(ShippedTicket, OpensOnlyWithThePasswordAndPassesTheCheck)
{
    const QString path = appDir() + "/Tickets.dbs";
    // The rest of the test works on this file, so without it nothing more is tried.
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    TicketFile file;
    // Nothing at all, the right letters in the other case, and the password one letter short.
    for (const char* wrong : {"", "KZRTPL", "kzrtp"})
        EXPECT_FALSE(file.open(path, wrong)) << wrong;
    ASSERT_TRUE(file.open(path, "kzrtpl"));
    const auto table = file.query(ticketQueryLines());
    ASSERT_TRUE(table);
    // Ten is the least that check accepts.
    EXPECT_GE(table->rows.size(), 10);

    // The content is sound whatever the pictures look like: check it
    // against stand-in pictures of every name it uses.
    QTemporaryDir stand;
    ASSERT_TRUE(stand.isValid());
    // Each name with the size it must have: question pictures and overlays,
    // or the picture of the five variants.
    QList<std::pair<QString, QSize TicketPictureSizes::*>> names;
    // Collects the picture names from the rows themselves, so the test needs no change when the
    // tasks of the ticket change. The second half of each pair is a pointer to a member, which
    // picks the size later for each tier.
    for (const auto& row : table->rows) {
        names.append({row[table->columnIndex("Graph")].text.trimmed(), &TicketPictureSizes::question});
        // An older ticket file may lack this column; its index is then negative and the list is
        // passed over.
        if (const int answers = table->columnIndex("AnswerGraph"); answers >= 0) {
            for (const QString& name : row[answers].text.split(QLatin1Char(';')))
                names.append({name.trimmed(), &TicketPictureSizes::overlay});
        }
        const QString strip = row[table->columnIndex("VarGraph")].text.trimmed();
        // Without a strip the task has text variants, and its VarText columns hold words and not
        // names of pictures.
        if (strip.isEmpty())
            continue;
        names.append({strip, &TicketPictureSizes::variants});
        for (int n = 1; n <= 5; ++n)
            names.append({row[table->columnIndex(QStringLiteral("VarText_%1").arg(n))].text.trimmed(),
                          &TicketPictureSizes::overlay});
    }
    for (const LayoutTier& tier : layoutTiers()) {
        const QString folder = stand.path() + QLatin1Char('/') + QString::fromLatin1(tier.pictureFolder);
        QDir().mkpath(folder);
        // Empty names come from an empty AnswerGraph, whose split gives one empty part, and from
        // variants without an overlay. A name used by several tasks is simply written again.
        for (const auto& [name, size] : names)
            if (!name.isEmpty())
                writeFile(folder + name + QStringLiteral(".BPF"),
                          pictureOfSize(name + QStringLiteral(".BPF"), ticketPictureSizes(tier).*size));
    }
    const ToolRun content = runTool({"check", path, "--pictures", stand.path()});
    EXPECT_EQ(content.exitCode, 0) << content.err.toStdString();

    // A damaged copy fails with the reason.
    QByteArray bytes = readFile(path);
    // Inverts up to 100 bytes from offset 2000 on. Turning every bit over changes each of these
    // bytes whatever its value was. The second condition keeps the loop inside a shorter file.
    for (qsizetype i = 2000; i < 2100 && i < bytes.size(); ++i)
        bytes[i] = char(~bytes[i]);
    writeFile(stand.path() + "/Tickets.dbs", bytes);
    const ToolRun broken = runTool({"check", stand.path() + "/Tickets.dbs"});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_FALSE(broken.err.isEmpty());

    // This comes last so that a skip loses nothing but the check against the real pictures; all
    // the tests of the content have run by then.
    if (!QFile::exists(appDir() + "/FORM.A/Q01.BPF"))
        GTEST_SKIP() << "the question pictures are not drawn yet; tickets check needs them";
    const ToolRun check = runTool({"check", path});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
}

// What build refuses, what it only warns of, and what --force allows.
TEST_F(TicketsTool, BuildRefusesWrongAnswersAndOverwritingAndWarnsOfCutTexts)
{
    // Every case finds an old file in place, so all but "existingFile" pass --force. In
    // "rightOnAnEmptyVariant" texts 1 and 3 are filled, which makes two variants, yet answer 2
    // points at the empty one and is refused. The overlong texts stay under the limit of 300
    // characters, the question for instance with 14 times 21, that is 294, so they are warned of
    // for want of room and not for their length.
    const struct {
        const char* name;
        QByteArray source;
        QStringList extra;
        int exitCode;
        const char* says; // on standard error for a refusal, standard output otherwise
    } cases[] = {
        {"rightBeyondTextVariants", replace(tenTasks(), "VarText_3 = c\nRightAnswer = 2", "VarText_3 = c\nRightAnswer = 4"),
         {"--force"}, 1, "line 1: task [1]: RightAnswer 4 is not one of the task's 3 variants"},
        {"rightOnAnEmptyVariant", replace(tenTasks(), "Вопрос 2\nGraph = Q2\nVarText_1 = a\nVarText_2 = b", "Вопрос 2\nGraph = Q2\nVarText_1 = a\nVarText_2 ="),
         {"--force"}, 1, "task [2]: RightAnswer 2 is not one of the task's 2 variants"},
        {"rightBeyondFive", replace(tenTasks(), "M9_4\nRightAnswer = 3", "M9_4\nRightAnswer = 261"), {"--force"}, 1,
         "task [9]: RightAnswer 261 is not one of the five graphic variants"},
        {"rightZero", replace(tenTasks(), "M3_4\nRightAnswer = 3", "M3_4\nRightAnswer = 0"), {"--force"}, 1,
         "task [3]: RightAnswer 0 is not one of the five graphic variants"},
        {"existingFile", tenTasks(), {}, 1, "Tickets.dbs exists; --force replaces it"},
        {"cutExplanation",
         replace(tenTasks(), "Вопрос 4\nGraph = Q4\nVarText_1 = a\n",
                 "Вопрос 4\nExplanation = " + longExplanation().toUtf8() + "\nGraph = Q4\nVarText_1 = "
                     + longVariant().toUtf8() + "\n"),
         {"--force"}, 0,
         "warning: task 4 (No 4): the explanation is cut short at 800x600: the quiz shows \""},
        {"cutVariant", replace(tenTasks(), "Вопрос 5\nGraph = Q5\nVarText_1 = a\n", "Вопрос 5\nGraph = Q5\nVarText_1 = " + QByteArray("очень длинный вариант ").repeated(8) + "\n"),
         {"--force"}, 0, "warning: task 5 (No 5): VarText_1 is cut short at 800x600"},
        {"cutQuestion", replace(tenTasks(), "QText = Вопрос 7\n", "QText = " + QByteArray("очень длинный вопрос ").repeated(14) + "\n"),
         {"--force"}, 0, "warning: task 7 (No 7): the question text is cut short at 800x600"},
    };
    for (const auto& c : cases) {
        // Put back in every round, since a case that only warns replaces the file.
        writeFile(path("Tickets.dbs"), "kept");
        const ToolRun r = buildTicket(c.source, c.extra);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err.toStdString();
        // Refusals are told on standard error, warnings of a build that succeeds on standard
        // output.
        EXPECT_TRUE((c.exitCode ? r.err : r.out).contains(QString::fromUtf8(c.says)))
            << c.name << ": " << r.out.toStdString() << r.err.toStdString();
        // Even with --force a refused source must leave the old ticket untouched.
        if (c.exitCode) {
            EXPECT_EQ(readFile(path("Tickets.dbs")), "kept") << c.name;
        }
    }
    // The unchanged tasks build without a warning, so the warnings above come from the texts that
    // were put in.
    const ToolRun forced = buildTicket(tenTasks(), {"--force"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_FALSE(forced.out.contains("warning")) << forced.out.toStdString();
    EXPECT_NE(readFile(path("Tickets.dbs")), "kept");
}

// The PNG the ticket file carries for name at tier (0 to 6), decoded.
RgbaImage carried(const QString& file, const QString& name, int tier)
{
    // Failures here do not stop the caller, because the function returns a value. After one the
    // image may be empty, so a caller should compare the size before it reads pixels.
    TicketFile ticket;
    EXPECT_TRUE(ticket.open(file, "kzrtpl"));
    const std::optional<TicketPictures> pictures = ticket.pictures(ticketPictureTier(tier));
    EXPECT_TRUE(pictures);
    // When the tier has no pictures the bytes are empty, and decoding them is reported below
    // together with the name and the tier.
    const QByteArray png = pictures ? pictures->png(name) : QByteArray();
    RgbaImage image;
    std::string error;
    EXPECT_TRUE(decodePng(std::span(reinterpret_cast<const uint8_t*>(png.constData()), size_t(png.size())), image, error))
        << name.toStdString() << " tier " << tier << ": " << error;
    return image;
}

// Pictures named by file: made at every tier's size, fitted or cropped, a
// strip from one SVG or from five pictures, each file carried once; the
// ticket then passes the check without any FORM.* picture.
TEST_F(TicketsTool, PictureFilesAreMadeForEveryTierAndCarried)
{
    QDir().mkpath(path("pictures"));
    writeFile(path("pictures/crossing.png"), pngOfSize(QSize(400, 300), 0xFFC81E1E));
    writeFile(path("pictures/strip.svg"),
              "<svg xmlns='http://www.w3.org/2000/svg' width='500' height='160'>"
              "<rect width='500' height='160' fill='#33aa66'/></svg>");
    // The top byte is the alpha, then red, green and blue. Five different colours let the test
    // tell which picture landed in which zone of the strip.
    const uint32_t colours[] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF00FFFF, 0xFFFFFF00};
    QStringList variants;
    for (int v = 0; v < 5; ++v) {
        writeFile(path(QStringLiteral("pictures/v%1.png").arg(v + 1)), pngOfSize(QSize(100, 200), colours[v]));
        variants << QStringLiteral("pictures/v%1.png").arg(v + 1);
    }
    // The circle touches the edges of its square and leaves the corners unpainted, which the alpha
    // test below depends on.
    writeFile(path("pictures/man.svg"),
              "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><circle cx='50' cy='50' r='50'/></svg>");
    QByteArray source;
    for (int no = 1; no <= 10; ++no) {
        // Nine tasks use the picture fitted and task 2 alone uses it cropped, so the same file is
        // needed in two forms.
        const QByteArray graph = no == 2 ? "pictures/crossing.png | crop" : "pictures/crossing.png";
        // Task 3 takes its strip from one drawing, task 6 from five pictures in a list divided by
        // semicolons. Both name the same overlay for variant 2.
        if (no == 3 || no == 6)
            source += "[" + QByteArray::number(no) + "]\nQText = Куда?\nGraph = " + graph + "\nVarGraph = "
                      + (no == 3 ? QByteArray("pictures/strip.svg") : variants.join("; ").toUtf8())
                      + "\nVarText_2 = pictures/man.svg\nRightAnswer = 2\n\n";
        else
            source += replace(textTask(no), QStringLiteral("Graph = Q%1\n").arg(no).toUtf8().constData(),
                              "Graph = " + graph + "\n");
    }
    const ToolRun build = buildTicket(source);
    ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();
    // The five are crossing fitted, crossing cropped, the drawn strip, the strip put together from
    // v1 to v5, and man. Repeated uses add nothing.
    EXPECT_TRUE(build.out.contains("10 tasks, 5 pictures carried")) << build.out.toStdString();

    const ToolRun dump = runTool({"dump", path("Tickets.dbs")});
    // The stored name is the file's name without folder and ending. The cropped form of the same
    // file gets _2, and a strip made of five pictures is named after the first of them.
    EXPECT_TRUE(dump.out.contains("[1]\nQText = Вопрос 1\nGraph = crossing\n")) << dump.out.toStdString();
    EXPECT_TRUE(dump.out.contains("[2]\nQText = Вопрос 2\nGraph = crossing_2\n"));
    EXPECT_TRUE(dump.out.contains("Graph = crossing\nVarGraph = strip\nVarText_2 = man\n"));
    EXPECT_TRUE(dump.out.contains("VarGraph = v1_strip\n"));

    const auto tiers = layoutTiers();
    // The index t serves both the list of screen tiers and the tiers of the ticket file, so the
    // two must run in the same order.
    for (int t = 0; t < 7; ++t) {
        const TicketPictureSizes sizes = ticketPictureSizes(tiers[size_t(t)]);
        const RgbaImage fitted = carried(path("Tickets.dbs"), "crossing", t);
        // Stops here when the size is wrong, because the pixels read next would lie outside a
        // smaller or empty image.
        ASSERT_EQ(QSize(fitted.width, fitted.height), sizes.question) << t;
        // 4:3 in 2:1: white beside it, red in the middle; cropped, red throughout.
        EXPECT_EQ(fitted.pixel(2, fitted.height / 2), 0xFFFFFFFFu) << t;
        EXPECT_EQ(fitted.pixel(fitted.width / 2, fitted.height / 2), 0xFFC81E1Eu) << t;
        const RgbaImage cropped = carried(path("Tickets.dbs"), "crossing_2", t);
        // To fill 500x250 the picture is scaled to 500x375 and 125 rows are cut away, so the same
        // column is now red.
        EXPECT_EQ(cropped.pixel(2, cropped.height / 2), 0xFFC81E1Eu) << t;
        const RgbaImage strip = carried(path("Tickets.dbs"), "strip", t);
        EXPECT_EQ(QSize(strip.width, strip.height), sizes.variants) << t;
        EXPECT_EQ(strip.pixel(strip.width / 2, strip.height / 2), 0xFF33AA66u) << t;
        const RgbaImage five = carried(path("Tickets.dbs"), "v1_strip", t);
        ASSERT_EQ(QSize(five.width, five.height), sizes.variants) << t;
        // Reads the middle of every zone, which also proves that the five pictures keep the order
        // of the list.
        for (int v = 0; v < 5; ++v)
            EXPECT_EQ(five.pixel(sizes.zone.width() * v + sizes.zone.width() / 2, five.height / 2), colours[v]) << t << " " << v;
        const RgbaImage man = carried(path("Tickets.dbs"), "man", t);
        EXPECT_EQ(QSize(man.width, man.height), sizes.overlay) << t;
        EXPECT_EQ(man.pixel(1, 1) >> 24, 0u) << t; // an overlay stays see-through around its picture
    }

    const ToolRun check = runTool({"check", path("Tickets.dbs")});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();

    // A picture file that is missing or no picture names its line.
    writeFile(path("pictures/bad.png"), "not a picture");
    // One file does not exist, the other exists but cannot be decoded. Both must be reported in
    // the same way, with the full path.
    for (const char* graph : {"pictures/none.png", "pictures/bad.png"}) {
        const ToolRun bad = buildTicket(replace(source, "Graph = pictures/crossing.png | crop", QByteArray("Graph = ") + graph),
                                        {"--force"});
        EXPECT_EQ(bad.exitCode, 1) << graph;
        EXPECT_TRUE(bad.err.contains(QStringLiteral("line 9: Graph: ") + path(graph))) << bad.err.toStdString();
    }
}

} // namespace
