-- 'Volume' as a VST3 host holds it: -60..+12 dB mapped linearly onto 0..1.
local MIN_DB, MAX_DB = -60, 12

return {
    to_normalised = function(db) return (db - MIN_DB) / (MAX_DB - MIN_DB) end,
    to_db = function(normalised) return MIN_DB + normalised * (MAX_DB - MIN_DB) end,
}
