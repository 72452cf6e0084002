-- Helpers shared by the Ardour session scripts (run by ardour7-lua).
--
-- Everything waits in audio time (process cycles of the Dummy backend), not in
-- wall-clock time, so the checks mean the same at any backend speed and on a
-- loaded machine.

local M = {}

-- Levels both halves of the round trip judge by.
M.SILENCE_DB = -90     -- below this a block counts as silent
M.SOUND_DB = -40       -- a played note must peak above this

M.failures = 0

function M.check(ok, what)
    if ok then
        print("ok - " .. what)
    else
        print("not ok - " .. what)
        M.failures = M.failures + 1
    end
    return ok
end

-- Stops the script at once: used where later steps cannot run.
function M.fatal(what)
    print("not ok - " .. what)
    print("Bail out!")
    os.exit(1)
end

-- Dummy backend: no sound card, and it runs faster than real time.
function M.start_engine(rate, block)
    local backend = AudioEngine:set_backend("None (Dummy)", "", "")
    if backend:isnil() then
        M.fatal("Ardour's Dummy audio backend is available")
    end
    backend:set_driver("10x Speed")
    backend:set_sample_rate(rate)
    backend:set_buffer_size(block)
    if AudioEngine:start(false) ~= 0 then
        M.fatal("the Dummy audio backend starts")
    end
    M.rate = rate
    M.block = block
end

function M.cycles(seconds)
    return math.max(1, math.ceil(seconds * M.rate / M.block))
end

-- Lets `seconds` of audio run through the session.
function M.run_audio(seconds)
    local n = M.cycles(seconds)
    -- Generous wall-clock limit: the backend runs ten times faster than real
    -- time when the machine keeps up.
    local limit_ms = math.floor(seconds * 2000) + 10000
    if not ARDOUR.LuaAPI.wait_for_process_callback(n, limit_ms) then
        M.fatal(string.format("the engine processes %.2f s of audio within %d ms", seconds, limit_ms))
    end
end

-- The plug-in's host parameters, by their names.
function M.find_parameters(insert, names)
    local plugin = insert:plugin(0)
    local found = {}
    for i = 0, plugin:parameter_count() - 1 do
        if plugin:parameter_is_control(i) and plugin:parameter_is_input(i) then
            local label = plugin:parameter_label(i)
            for _, name in ipairs(names) do
                if label == name then
                    local _, t = plugin:get_parameter_descriptor(i, ARDOUR.ParameterDescriptor())
                    found[name] = { index = i, desc = t[2] }
                end
            end
        end
    end
    return found
end

-- Host-side value of a parameter, normalised 0..1 as VST3 hosts hold it.
function M.get_param(processor, p)
    local value = ARDOUR.LuaAPI.get_processor_param(processor, p.index, true)
    return value
end

-- An automation lane for a parameter: `points` are { seconds, normalised }
-- pairs; the lane is switched to playback. Returns the lane's control.
function M.automate(processor, insert, p, points)
    local list, curve = ARDOUR.LuaAPI.plugin_automation(processor, p.index)
    if list:isnil() then
        M.fatal("Ardour offers an automation lane for parameter " .. p.index)
    end
    curve:clear_list()
    for _, point in ipairs(points) do
        curve:add(Temporal.timepos_t(math.floor(point[1] * M.rate)), point[2], false, false)
    end
    local control = insert:to_automatable():automation_control(
        Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, p.index), false)
    control:set_automation_state(ARDOUR.AutoState.Play)
    return control
end

function M.manual(control)
    control:set_automation_state(ARDOUR.AutoState.Off)
end

function M.transport_seconds()
    return Session:transport_sample() / M.rate
end

function M.roll_from_start()
    Session:request_locate(0, false, ARDOUR.LocateTransportDisposition.MustStop, ARDOUR.TransportRequestSource.TRS_UI)
    M.run_audio(0.05)
    Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
    M.run_audio(0.05)
    if not Session:transport_rolling() then
        M.fatal("the transport rolls")
    end
end

-- Lets the rolling transport reach `seconds` on the timeline.
function M.roll_until(seconds)
    local now = M.transport_seconds()
    if now < seconds then
        M.run_audio(seconds - now)
    end
end

function M.stop_transport()
    Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
    M.run_audio(0.05)
end

function M.near(a, b, tolerance)
    return a ~= nil and b ~= nil and math.abs(a - b) <= tolerance
end

-- Peak meter of a track: the highest peak (dBFS) of its audio channels since
-- the last reset. A MIDI track's meter lists its MIDI channels first.
function M.meter(route)
    local meter = route:peak_meter()
    local streams = meter:input_streams()
    local first, count = streams:n_midi(), streams:n_audio()
    local m = {}
    function m.reset()
        meter:reset_max()
    end
    function m.peak()
        local best = -math.huge
        for n = first, first + count - 1 do
            local v = meter:meter_level(n, ARDOUR.MeterType.MeterMaxPeak)
            if v > best then best = v end
        end
        return best
    end
    m.channels = count
    return m
end

-- MIDI straight into the instrument plug-in of the track, as the host's own
-- MIDI input would deliver it with the next block.
function M.midi_sender(insert)
    local parser = ARDOUR.RawMidiParser()
    return function(bytes)
        for _, b in ipairs(bytes) do
            if parser:process_byte(b) then
                if not insert:write_immediate_event(Evoral.EventType.MIDI_EVENT, parser:buffer_size(), parser:midi_buffer()) then
                    M.fatal("Ardour accepts MIDI for the plug-in")
                end
            end
        end
    end
end

-- Waits until the track has been silent for a short window (a one-shot has
-- ended), at most `limit` seconds of audio. Returns whether it fell silent.
function M.wait_silent(meter, silence_db, limit)
    local window = 0.05
    local waited = 0
    while waited < limit do
        meter.reset()
        M.run_audio(window)
        waited = waited + window
        if meter.peak() < silence_db then
            return true
        end
    end
    return false
end

-- Plays one note (note-on, then note-off after `hold` seconds) and returns
-- the highest peak during `listen` seconds after the note-on.
function M.play_note(send, meter, note, hold, listen)
    meter.reset()
    send({ 0x90, note, 100 })
    M.run_audio(hold)
    send({ 0x80, note, 0 })
    M.run_audio(listen - hold)
    return meter.peak()
end

function M.db(v)
    if v == -math.huge then return "-inf" end
    return string.format("%.1f", v)
end

-- A level as a plain number for a file: silence is written as -200 dB.
function M.level_number(v)
    return string.format("%.3f", math.max(v, -200))
end

function M.write_file(path, text)
    local f = assert(io.open(path, "w"))
    f:write(text)
    f:close()
end

function M.read_numbers(path)
    local values = {}
    local f = io.open(path, "r")
    if not f then return values end
    for line in f:lines() do
        local key, value = line:match("^(%S+)%s+(%S+)$")
        if key then values[key] = tonumber(value) end
    end
    f:close()
    return values
end

function M.finish()
    if M.failures == 0 then
        print("ALL CHECKS PASSED")
    else
        print(string.format("%d CHECK(S) FAILED", M.failures))
    end
    close_session()
    os.exit(M.failures == 0 and 0 or 1)
end

return M
