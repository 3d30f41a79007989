-- The statistics database of the installation. Columns are read by position.
CREATE TABLE IF NOT EXISTS min_stats (
    id            INTEGER PRIMARY KEY,
    exercise_int  INTEGER,
    exercise_text VARCHAR(255),
    timer         VARCHAR(32),
    full_text     TEXT,
    note          TEXT,
    is_gtest      INTEGER
);
CREATE TABLE IF NOT EXISTS pupils (
    id         INTEGER PRIMARY KEY,
    last_name  VARCHAR(40),
    first_name VARCHAR(40),
    group_name VARCHAR(40),
    notes      VARCHAR(256)
);
CREATE TABLE IF NOT EXISTS users (
    id         INTEGER PRIMARY KEY,
    last_name  VARCHAR(40),
    first_name VARCHAR(40),
    login      VARCHAR(40)
);
