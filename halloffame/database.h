// The seam between the hall and the database it keeps its entries in: one
// connection, the same few calls whichever server holds the data (SQLite
// in a file, or PostgreSQL shared by many halls). A statement is text with
// $1, $2 ... for its values, which both understand; each value is null, a
// whole number, a real, a text or bytes. A database that cannot be reached
// (PostgreSQL stopped, a lock held too long) throws DatabaseUnavailable,
// which the hall answers 503 and tries again later; any other failure is a
// result that is not ok.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using Row = std::vector<QVariant>;

struct Result {
    bool ok = false;
    std::vector<Row> rows;
    qint64 changed = 0;  // rows inserted, updated or deleted
};

class DatabaseUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Database {
public:
    virtual ~Database() = default;

    // Values are bound by number: $1 is values[0]. A QByteArray is bytes.
    virtual Result exec(const char* sql, const std::vector<QVariant>& values = {}) = 0;
    // Runs work as one transaction that holds the write lock from its start
    // (SQLite: BEGIN IMMEDIATE); committed when work returns true.
    bool transaction(const std::function<bool()>& work);
    // Inside a transaction: no other hall changes the schema until it ends.
    virtual void lockSchema() = 0;
    // What a SELECT adds to take the rows it finds for this transaction and
    // pass over those another holds; nothing where the transaction already
    // holds the whole database.
    virtual const char* forUpdateSkipLocked() const = 0;
    // The column type of a key numbered by the database.
    virtual const char* serialKey() const = 0;
    // How many connections a hall keeps open to it at most.
    virtual int connections() const = 0;
    // Whether a statement of the last transaction failed for want of room:
    // the disk is full or fails to write.
    bool outOfRoom() const { return outOfRoom_; }

protected:
    virtual const char* begin() const = 0;

    bool outOfRoom_ = false;
};

// The URL is sqlite:PATH or postgresql://USER[:PASSWORD]@HOST[:PORT]/DB
// (libpq's PG* variables fill what it leaves out). Empty, with the reason in
// one line, when it cannot be opened.
std::unique_ptr<Database> openDatabase(const QString& url, QString& problem);
bool isPostgresUrl(const QString& url);
