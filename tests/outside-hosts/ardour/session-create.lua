-- First half of the Ardour round trip (run by ardour7-lua, headless):
-- new session, MIDI track with the plug-in as its instrument, notes 36..55 and
-- keyswitch 13 into it, automation lanes for 'Volume' and 'Voice' played with
-- the transport rolling, level and parameter checks, then save.
--
--   ardour7-lua session-create.lua SESSION_DIR SESSION_NAME PLUGIN_NAME LEVELS_FILE
--
-- LEVELS_FILE receives the reference levels that session-reload.lua compares
-- against. Prints "ok - ..." / "not ok - ..." per check; exits 0 only when all
-- pass.

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
local t = dofile(here .. "lib.lua")
local volume_range = dofile(here .. "params.lua")

local session_dir, session_name, plugin_name, levels_file, plugin_maker = arg[1], arg[2], arg[3], arg[4], arg[5]
if not levels_file then
    t.fatal("usage: session-create.lua SESSION_DIR SESSION_NAME PLUGIN_NAME LEVELS_FILE")
end

local SILENCE_DB, SOUND_DB = t.SILENCE_DB, t.SOUND_DB
-- The plug-in's output stage limits and makes up gain, so only a low Volume
-- changes the level clearly: the lowest one is used.
local QUIET_VOLUME_DB = -60

t.start_engine(48000, 256)
if create_session(session_dir, session_name, 48000) == nil or Session == nil then
    t.fatal("a new session is created in " .. session_dir)
end

local info = ARDOUR.LuaAPI.new_plugin_info(plugin_name, ARDOUR.PluginType.VST3)
if info:isnil() then
    t.fatal("Ardour's VST3 index lists a plug-in named '" .. plugin_name .. "'")
end
t.check(info.name == plugin_name, "the indexed VST3 plug-in is named '" .. plugin_name .. "'")

local tracks = Session:new_midi_track(
    ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1),
    ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2),
    true, info, nil, nil, 1, plugin_name,
    ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
if tracks:size() ~= 1 then
    t.fatal("a MIDI track with the plug-in as its instrument is added")
end
local track = tracks:front()
local processor = track:nth_plugin(0)
if processor:isnil() then
    t.fatal("the MIDI track holds the plug-in")
end
local insert = processor:to_insert()
t.check(insert:plugin(0):name() == plugin_name, "the track's instrument is '" .. plugin_name .. "'")
t.check(insert:plugin(0):get_info().creator == plugin_maker, "the plug-in's vendor is '" .. plugin_maker .. "'")

local params = t.find_parameters(insert, { "Volume", "Voice" })
if not params.Volume or not params.Voice then
    t.fatal("the plug-in offers the host parameters 'Volume' and 'Voice'")
end
local volume, voice = params.Volume, params.Voice
t.check(t.near(volume.desc.normal, volume_range.to_normalised(0), 1e-4),
    "'Volume' defaults to 0 dB")
t.check(t.near(voice.desc.normal, 0, 1e-4), "'Voice' defaults to the first voice")
t.check(t.near(voice.desc.step, 0.5, 1e-4), "'Voice' has three choices")

local meter = t.meter(track)
t.check(meter.channels == 2, "the track's output is stereo")
local send = t.midi_sender(insert)

-- Silence before any note.
t.run_audio(0.1)
meter.reset()
t.run_audio(0.5)
local before = meter.peak()
t.check(before < SILENCE_DB, "silence before any note (peak " .. t.db(before) .. " dB)")

-- Keyswitch 13 selects the second voice, reports it to the host, and makes no sound.
meter.reset()
send({ 0x90, 13, 100 })
t.run_audio(0.1)
send({ 0x80, 13, 0 })
t.run_audio(0.2)
t.check(t.near(t.get_param(processor, voice), 0.5, 1e-3),
    "keyswitch 13 sets 'Voice' to the second voice (host sees " .. tostring(t.get_param(processor, voice)) .. ")")
t.check(meter.peak() < SILENCE_DB, "the keyswitch note makes no sound (peak " .. t.db(meter.peak()) .. " dB)")

-- Every sample note sounds; each one is played from silence.
for note = 36, 55 do
    if not t.wait_silent(meter, SILENCE_DB, 20) then
        t.check(false, "the sound before note " .. note .. " ends within 20 s")
    end
    local peak = t.play_note(send, meter, note, 0.1, 0.3)
    t.check(peak > SOUND_DB, string.format("note %d sounds (peak %s dB)", note, t.db(peak)))
end

-- 'Volume' and 'Voice' driven by automation lanes while the transport rolls,
-- as a host plays back automation: Volume drops to QUIET_VOLUME_DB at 1 s,
-- the third voice is selected at 2 s. The level is measured on a reaction
-- note, which sounds the same in every voice.
local LEVEL_NOTE = 52
local VOLUME_DROP, VOICE_CHANGE, LANE_END = 1.0, 2.0, 60.0
local function level_of(note)
    t.wait_silent(meter, SILENCE_DB, 20)
    return t.play_note(send, meter, note, 0.1, 0.3)
end

local zero_db = volume_range.to_normalised(0)
local quiet_db = volume_range.to_normalised(QUIET_VOLUME_DB)
local volume_lane = t.automate(processor, insert, volume, {
    { 0, zero_db }, { VOLUME_DROP - 0.001, zero_db }, { VOLUME_DROP, quiet_db }, { LANE_END, quiet_db } })
local voice_lane = t.automate(processor, insert, voice, {
    { 0, 0.5 }, { VOICE_CHANGE - 0.001, 0.5 }, { VOICE_CHANGE, 1.0 }, { LANE_END, 1.0 } })

t.wait_silent(meter, SILENCE_DB, 20)
t.roll_from_start()
local loud = level_of(LEVEL_NOTE)
t.check(t.transport_seconds() < VOLUME_DROP, "the note at 0 dB played before the automated drop")
t.roll_until(VOLUME_DROP + 0.05)
t.check(t.near(t.get_param(processor, volume), quiet_db, 1e-3),
    "automation holds 'Volume' at " .. QUIET_VOLUME_DB .. " dB after " .. VOLUME_DROP .. " s")
local quiet = level_of(LEVEL_NOTE)
t.check(loud - quiet >= 12, string.format(
    "automated 'Volume' %d dB lowers the output (0 dB: %s dB, %d dB: %s dB)",
    QUIET_VOLUME_DB, t.db(loud), QUIET_VOLUME_DB, t.db(quiet)))
t.check(quiet > SOUND_DB - 30, "the note still sounds at 'Volume' " .. QUIET_VOLUME_DB .. " dB")

t.roll_until(VOICE_CHANGE + 0.05)
t.check(t.near(t.get_param(processor, voice), 1.0, 1e-3), "automation selects the third voice after " .. VOICE_CHANGE .. " s")
local third = level_of(36)
t.check(third > SOUND_DB - 30, "note 36 sounds with the third voice (peak " .. t.db(third) .. " dB)")
t.stop_transport()

-- Lanes back to manual, so the saved values are what the restore meets.
t.manual(volume_lane)
t.manual(voice_lane)
t.run_audio(0.05)
t.check(t.near(t.get_param(processor, volume), quiet_db, 1e-3) and t.near(t.get_param(processor, voice), 1.0, 1e-3),
    "the session is saved with 'Volume' at " .. QUIET_VOLUME_DB .. " dB and the third voice")

t.write_file(levels_file, string.format("loud %s\nquiet %s\nquiet_volume_db %d\n",
    t.level_number(loud), t.level_number(quiet), QUIET_VOLUME_DB))

t.check(Session:save_state("", false, false, false, false, false) == 0, "the session is saved")

t.finish()
