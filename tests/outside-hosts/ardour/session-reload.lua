-- Second half of the Ardour round trip, in a new process: loads the session
-- that session-create.lua saved and checks what the plug-in restored.
--
--   ardour7-lua session-reload.lua SESSION_DIR SESSION_NAME PLUGIN_NAME LEVELS_FILE
--
-- The session was saved with the third voice and 'Volume' at a low level:
-- after the restore the voice is kept and 'Volume' is back at 0 dB, both as
-- the host sees it and as it sounds.

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
local t = dofile(here .. "lib.lua")
local volume_range = dofile(here .. "params.lua")

local session_dir, session_name, plugin_name, levels_file = arg[1], arg[2], arg[3], arg[4]
if not levels_file then
    t.fatal("usage: session-reload.lua SESSION_DIR SESSION_NAME PLUGIN_NAME LEVELS_FILE")
end

local SILENCE_DB, SOUND_DB = t.SILENCE_DB, t.SOUND_DB

local saved = t.read_numbers(levels_file)
t.check(saved.loud ~= nil and saved.quiet ~= nil,
    "the first process left its reference levels in " .. levels_file)

t.start_engine(48000, 256)
if load_session(session_dir, session_name) == nil or Session == nil then
    t.fatal("the saved session loads from " .. session_dir)
end

local track = Session:route_by_name(plugin_name)
if track:isnil() then
    t.fatal("the reloaded session has the track '" .. plugin_name .. "'")
end
local processor = track:nth_plugin(0)
if processor:isnil() then
    t.fatal("the reloaded track holds the plug-in")
end
local insert = processor:to_insert()
t.check(insert:plugin(0):name() == plugin_name, "the reloaded instrument is '" .. plugin_name .. "'")

local params = t.find_parameters(insert, { "Volume", "Voice" })
if not params.Volume or not params.Voice then
    t.fatal("the reloaded plug-in offers 'Volume' and 'Voice'")
end

t.run_audio(0.1)
local voice = t.get_param(processor, params.Voice)
t.check(t.near(voice, 1.0, 1e-3), "'Voice' is restored to the third voice (host sees " .. tostring(voice) .. ")")
local volume = t.get_param(processor, params.Volume)
t.check(t.near(volume, volume_range.to_normalised(0), 1e-3), string.format(
    "'Volume' is back at 0 dB after the restore (host sees %.1f dB)", volume_range.to_db(volume)))

-- The restored plug-in plays at 0 dB, not at the saved low level.
local meter = t.meter(track)
local send = t.midi_sender(insert)
meter.reset()
t.run_audio(0.3)
t.check(meter.peak() < SILENCE_DB, "silence after the reload before any note (peak " .. t.db(meter.peak()) .. " dB)")

local LEVEL_NOTE = 52
local level = t.play_note(send, meter, LEVEL_NOTE, 0.1, 0.3)
t.check(level > SOUND_DB, string.format("note %d sounds after the reload (peak %s dB)", LEVEL_NOTE, t.db(level)))
if saved.loud and saved.quiet then
    t.check(level >= saved.loud - 6 and level - saved.quiet >= 12, string.format(
        "note %d plays at the 0 dB level (now %s dB; before saving 0 dB: %s dB, %d dB: %s dB)",
        LEVEL_NOTE, t.db(level), t.db(saved.loud), saved.quiet_volume_db or 0, t.db(saved.quiet)))
end

t.finish()
