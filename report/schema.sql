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
-- Beside each min_stats row: the exercise type and the numbers behind its
-- text (JSON), for the lesson archive, and what the tuning dialogs had
-- accepted when the row was written (NULL when not accepted). Emptied with min_stats.
CREATE TABLE IF NOT EXISTS stat_values (
    stat_id           INTEGER PRIMARY KEY,
    exercise_type     INTEGER,
    written_at        TEXT,
    stat_values       TEXT,
    voice_low         INTEGER,
    voice_high        INTEGER,
    control_note      INTEGER,
    control_deviation INTEGER
);
CREATE TRIGGER IF NOT EXISTS stat_values_follow_min_stats AFTER DELETE ON min_stats
BEGIN DELETE FROM stat_values WHERE stat_id = old.id; END;
