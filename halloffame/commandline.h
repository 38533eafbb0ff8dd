// The hall's command line: serve (the default), prove --database URL (a
// prover without a server), hide ID, unhide ID, and the children's prove
// and film VIDEO PREVIEW; --listen ADDR:PORT, --database sqlite:PATH or
// postgresql://..., --provers N, --proxy ADDR and --media DIR.
#pragma once

#include <QString>

struct HallCommand {
    enum class Mode { Serve, Provers, Hide, Unhide, Prove, Film, Help };
    Mode mode = Mode::Serve;
    QString address = QStringLiteral("127.0.0.1");
    quint16 port = 8080;
    QString database;               // sqlite:PATH or a PostgreSQL URL
    QString proxy;                  // the reverse proxy's address, whose X-Forwarded-For is taken
    unsigned provers = 0;           // threads proving (0: this server proves nothing)
    qint64 id = 0;                  // hide, unhide
    QString media;                  // the videos' folder; empty: beside the database's file
    QByteArray video, preview;      // film
    QString problem;                // one line; empty when the command line is sound
};

// The database by default: hall.sqlite in $XDG_DATA_HOME/vorlane/.
QString defaultDatabase();
HallCommand readCommandLine(int argc, char* argv[]);

constexpr const char* HallUsage =
    "usage: vorlane-hall [--listen ADDR:PORT] [--database URL] [--provers N] [--proxy ADDR] [--media DIR]\n"
    "       vorlane-hall prove --database URL [--provers N] [--media DIR]\n"
    "       vorlane-hall hide ID | unhide ID [--database URL]\n"
    "URL is sqlite:PATH or postgresql://USER[:PASSWORD]@HOST[:PORT]/DB\n";
