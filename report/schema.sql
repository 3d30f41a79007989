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
-- Recordings the teacher kept during the lesson ("В архив"): the samples as
-- FLAC, the contours as float32 little-endian values one per step. Archived
-- with the lesson; emptied with min_stats.
CREATE TABLE IF NOT EXISTS kept_recordings (
    id                    INTEGER PRIMARY KEY,
    written_at            TEXT,
    exercise              TEXT,
    label                 TEXT,
    box                   INTEGER,
    sample_rate           INTEGER,
    sample_count          INTEGER,
    step_ms               REAL,
    loudness_threshold_db REAL,
    voice_low             INTEGER,
    voice_high            INTEGER,
    samples_flac          BLOB,
    pitch_hz              BLOB,
    loudness_db           BLOB
);
CREATE TRIGGER IF NOT EXISTS kept_recordings_follow_min_stats AFTER DELETE ON min_stats
WHEN NOT EXISTS (SELECT 1 FROM min_stats) BEGIN DELETE FROM kept_recordings; END;
