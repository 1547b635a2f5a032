#pragma once
// Support of the shared-routine tests: a scripted desktop that records every box, a temporary
// folder with databases whose tables come from the definitions in schema/, and value printing.

#include "platform/db/engine.h"
#include "platform/ui/seams.h"
#include "support/values.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>

namespace rt::db {
inline void PrintTo(const Value& v, std::ostream* os)
{
    *os << "kind " << int(v.kind()) << " '" << v.toString().toStdString() << "'";
}
}   // namespace rt::db

namespace coretest {

using rt::db::Database;
using rt::db::FieldType;
using rt::db::Recordset;
using rt::db::Value;
using rt::db::Workspace;

// The one application of the test process (headless under CTest).
inline QApplication& app()
{
    static int argc = 1;
    static char name[] = "coretest";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

struct BoxSeen {
    QString title;
    QString text;
    int style = 0;
};

// The desktop while a test runs: each box is recorded and answered from `answers` (its default
// button when none is left); a modal window is shown and handed to `modal`, which must close it.
class Desk : public rt::ui::Seams {
public:
    Desk() { rt::ui::setSeams(this); }
    ~Desk() override
    {
        rt::ui::setSeams(nullptr);
        EXPECT_TRUE(answers.empty()) << "scripted answers left over";
    }

    std::deque<int> answers;
    QList<BoxSeen> boxes;
    QDateTime clock{QDate(2021, 3, 15), QTime(10, 0)};
    QString user = QStringLiteral("tester");
    std::function<void(QWidget&)> modal;
    int modals = 0;
    std::function<void(const BoxSeen&)> onBox;   // called as each box is shown

    int messageBox(const rt::ui::Box& box) override
    {
        boxes << BoxSeen{box.title, box.text, box.style};
        if (onBox) onBox(boxes.back());
        if (answers.empty()) return box.defaultAnswer();
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    QString inputBox(const QString& prompt, const QString&, const QString&) override
    {
        ADD_FAILURE() << "unexpected input box " << prompt.toStdString();
        return QString();
    }
    QString choosePath(rt::ui::Chooser, const QString& title, const QString&, const QString&) override
    {
        ADD_FAILURE() << "unexpected chooser " << title.toStdString();
        return QString();
    }
    bool printDialog(QPrinter*) override
    {
        ADD_FAILURE() << "unexpected print dialog";
        return false;
    }
    void playSound(const QString&) override {}
    void openUrl(const QString&) override {}
    QString userName() override { return user; }
    QDateTime now() override { return clock; }
    void showModal(QWidget* window) override
    {
        ++modals;
        window->show();
        if (modal) modal(*window);
        else ADD_FAILURE() << "unexpected modal window " << window->objectName().toStdString();
        if (window->isVisible()) {
            ADD_FAILURE() << "the modal window was left open";
            window->hide();
        }
    }
    void doEvents() override {}
    void yieldInTransaction(const QString& what) override
    {
        ADD_FAILURE() << what.toStdString() << " while a transaction is open";
    }
};

// The type numbers of the definition files.
inline FieldType typeNamed(const QString& name)
{
    static const QHash<QString, FieldType> types = {
        {"boolean", FieldType::Boolean},
        {"byte", FieldType::Byte},
        {"integer", FieldType::Integer},
        {"long", FieldType::Long},
        {"currency", FieldType::Currency},
        {"single", FieldType::Single},
        {"double", FieldType::Double},
        {"date", FieldType::Date},
        {"text", FieldType::Text},
        {"binary", FieldType::Binary},
        {"memo", FieldType::Memo},
        {"guid", FieldType::Guid},
    };
    return types.value(name.toLower(), FieldType::Empty);
}

// Appends table `table` of database `dbName` as schema/<dbName>/<table>.txt defines it.
inline void addSchemaTable(Database& db, const QString& dbName, const QString& table, bool uniqueIndexes = false)
{
    QFile file(QStringLiteral(RIGTALLY_SCHEMA_DIR "/%1/%2.txt").arg(dbName, table));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << file.fileName().toStdString();
    rt::db::TableDef td = db.createTableDef(table);
    QList<QStringList> indexes;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList w = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.size() < 3 || w[0].startsWith(QLatin1Char('#'))) continue;
        if (w[0] == QLatin1String("FIELD")) {
            const FieldType type = typeNamed(w[2]);
            rt::db::Field f = td.createField(w[1], type, w.size() > 3 ? w[3].toInt() : 0);
            if (type == FieldType::Text || type == FieldType::Memo) f.setAllowZeroLength(true);
            td.fields().append(f);
        } else if (w[0] == QLatin1String("INDEX")) {
            indexes << w.mid(1);
        }
    }
    for (const QStringList& ix : indexes) {
        rt::db::Index index = td.createIndex(ix[0]);
        for (const QString& key : ix.mid(1)) index.fields().append(index.createField(key));
        index.setUnique(uniqueIndexes);
        td.indexes().append(index);
    }
    db.tableDefs().append(td);
}

// A test with a temporary folder, a scripted desktop and a workspace of its own.
class FolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app();
        ASSERT_TRUE(dir.isValid());
        ws = Workspace::create(QStringLiteral("wksTEST"));
    }
    void TearDown() override { ws.close(); }

    QString folder() const { return dir.path(); }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // Creates (or opens) a database of the folder with the given tables of `dbName`.
    Database makeDatabase(const QString& file, const QString& dbName, const QStringList& tables)
    {
        Database db = QFile::exists(path(file)) ? ws.openDatabase(path(file)) : ws.createDatabase(path(file));
        for (const QString& t : tables) addSchemaTable(db, dbName, t);
        return db;
    }

    struct FieldDef {
        const char* name;
        FieldType type;
        int size = 0;
    };
    // Appends a table of the given fields (text and memo allowing empty text) and indexes
    // (name, key fields).
    static void addTable(Database& db, const QString& table, std::initializer_list<FieldDef> fields,
                         std::initializer_list<std::pair<QString, QStringList>> indexes = {}, bool unique = false)
    {
        rt::db::TableDef td = db.createTableDef(table);
        for (const FieldDef& f : fields) {
            rt::db::Field fd = td.createField(QString::fromLatin1(f.name), f.type, f.size);
            if (f.type == FieldType::Text || f.type == FieldType::Memo) fd.setAllowZeroLength(true);
            td.fields().append(fd);
        }
        for (const auto& [name, keys] : indexes) {
            rt::db::Index ix = td.createIndex(name);
            for (const QString& k : keys) ix.fields().append(ix.createField(k));
            ix.setUnique(unique);
            td.indexes().append(ix);
        }
        db.tableDefs().append(td);
    }

    static void add(Recordset& rs, std::initializer_list<std::pair<const char*, Value>> values)
    {
        rs.addNew();
        for (const auto& [name, v] : values) rs[QString::fromLatin1(name)].setValue(v);
        rs.update();
    }

    QTemporaryDir dir;
    Desk desk;
    Workspace ws;
};

}   // namespace coretest
