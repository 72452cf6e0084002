#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz harnesses into fuzz/corpus/<harness>/:
a few valid inputs and a few near-valid ones each. Run it again after a
format changes; the files are committed."""
import json
import pathlib
import shutil
import struct

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = HERE / "corpus"
SAMPLE = "varnhold/1_kick_voice1_var1_1.wav"  # the one file fuzz_manifest provides


def state_chunk(xml: str, length_delta: int = 0, magic: bytes = b"VC2!") -> bytes:
    """JUCE's binary XML state: magic, 32-bit little-endian length, text, zero byte."""
    text = xml.encode("utf-8")
    return magic + struct.pack("<I", len(text) + 1 + length_delta) + text + b"\0"


def state_xml(volume="0.0", voice="0.0", tag="varnhold", additional=True, params=True) -> str:
    nodes = ""
    if params:
        nodes += f'<PARAM id="paramVolume" value="{volume}"/><PARAM id="paramVoice" value="{voice}"/>'
    if additional:
        nodes += ('<PARAM id="additional_data" preset_changed="changed" paramScene="2" paramSceneGroup="1"'
                  ' gui_last_view="-1" input_mode="1" last_live_set_file="" last_midi_mappings_file=""'
                  ' preset_path="Presets/relative.qsrpreset"/>')
    return f"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<{tag}>{nodes}</{tag}>"


def preset_xml(tag="varnhold", factory=False, voice="2.0") -> str:
    attr = ' type="factory"' if factory else ""
    return (f'<?xml version="1.0" encoding="UTF-8"?>\r\n<{tag}{attr}>\r\n'
            f'  <PARAM id="paramVolume" value="-6.5"/>\r\n  <PARAM id="paramVoice" value="{voice}"/>\r\n'
            f'  <PARAM id="additional_data" preset_changed="not_changed"/>\r\n</{tag}>\r\n')


def midi_xml(mappings: str, root="midi") -> str:
    return f'<?xml version="1.0" encoding="UTF-8"?>\r\n<{root} product="Varnhold">\r\n  <mappings>{mappings}</mappings>\r\n</{root}>\r\n'


def mapping(type_=1, signal=1, data1="paramVolume", number=7, custom=-1, momentary=0) -> str:
    return (f'<mapping type="{type_}" signal="{signal}" data1="{data1}" number="{number}"'
            f' custom_value="{custom}" is_momentary="{momentary}"/>')


def live_xml(groups=10, scenes=6, root="live", preset="") -> str:
    body = ""
    for g in range(groups):
        body += f'<group id="{g}" description="Untitled group">'
        for s in range(scenes):
            body += f'<scene id="{s}" preset="{preset if (g, s) == (0, 0) else ""}"/>'
        body += "</group>"
    return f'<?xml version="1.0" encoding="UTF-8"?>\r\n<{root} product="Varnhold"><groups>{body}</groups></{root}>\r\n'


def manifest(voices, reactions=None) -> str:
    root = {"voices": voices}
    if reactions is not None:
        root["reactions"] = reactions
    return json.dumps(root)


def instrument(note=36, samples=(SAMPLE,)):
    return {"name": "Kick", "midiNote": note, "samples": list(samples)}


SEEDS = {
    "fuzz_state": {
        "default.bin": state_chunk(state_xml()),
        "voice3-quiet.bin": state_chunk(state_xml(volume="-42.3", voice="2.0")),
        "upper-case-tag.bin": state_chunk(state_xml(tag="VARNHOLD")),
        "other-tag.bin": state_chunk(state_xml(tag="somethingelse")),
        "no-parameters.bin": state_chunk(state_xml(params=False)),
        "out-of-range.bin": state_chunk(state_xml(volume="1e30", voice="-7")),
        "length-too-long.bin": state_chunk(state_xml(), length_delta=1000),
        "no-magic.bin": state_xml().encode(),
        "wrong-magic.bin": state_chunk(state_xml(), magic=b"VC1!"),
    },
    "fuzz_manifest": {
        "one-instrument.json": manifest([{"name": "Voice 1", "instruments": [instrument()]}]).encode(),
        "three-voices-and-a-reaction.json": manifest(
            [{"name": f"Voice {v}", "instruments": [instrument(36 + v, (SAMPLE, SAMPLE))]} for v in range(1, 4)],
            [{"name": "Laugh", "midiNote": 52, "samples": [SAMPLE, "reactbank/missing.wav"]}]).encode(),
        "fourth-voice.json": manifest([{"instruments": [instrument()]} for _ in range(4)]).encode(),
        "instrument-is-a-number.json": manifest([{"instruments": [instrument(), 5]}]).encode(),
        "note-missing-path-not-string.json": manifest([{"instruments": [{"samples": [SAMPLE]}, {"midiNote": 37, "samples": [3]}]}]).encode(),
        "path-outside-folder.json": manifest([{"instruments": [instrument(36, ("../outside/of/samples.wav",))]}]).encode(),
        "not-json.json": b'{"voices": [ {"instruments": [',
        "root-array.json": b"[1, 2, 3]",
    },
    "fuzz_preset_file": {
        "valid.qsrpreset": preset_xml().encode(),
        "factory.qsrpreset": preset_xml(factory=True).encode(),
        "other-tag.qsrpreset": preset_xml(tag="Varnhold").encode(),
        "bad-values.qsrpreset": preset_xml(voice="nan").encode(),
        "truncated.qsrpreset": preset_xml().encode()[:80],
        "empty.qsrpreset": b"",
        # Processing instructions where JUCE's parser skips them, and one among
        # an element's children before text, which it never returns from.
        "instructions.qsrpreset": preset_xml().replace("<PARAM id=\"paramVoice\"", "<!-- <?a?> --><![CDATA[<?b?>]]><PARAM id=\"paramVoice\"")
                                               .encode() + b"<?after root?>",
        "instruction-before-text.qsrpreset": preset_xml().replace("</varnhold>", "<?a?>text</varnhold>").encode(),
        "entity-name-holding-elements.qsrpreset": preset_xml().replace("</varnhold>", "&<b><?a?>x</b>;</varnhold>").encode(),
    },
    "fuzz_midi_mappings_file": {
        "empty-list.qsrmidi": midi_xml("").encode(),
        "three-mappings.qsrmidi": midi_xml(mapping() + mapping(2, 3, "liveScene", 60, 3, 1) + mapping(3, 2, "/tmp/x.qsrpreset", 5)).encode(),
        "other-root.qsrmidi": midi_xml(mapping(), root="live").encode(),
        "odd-values.qsrmidi": midi_xml(mapping(99, -4, "", 100000, 2147483647, 7)).encode(),
        "not-xml.qsrmidi": b"<midi product=\"Varnhold\"><mappings><mapping type=",
    },
    "fuzz_live_set_file": {
        "default.qsrliveset": live_xml().encode(),
        "with-preset.qsrliveset": live_xml(preset="/nonexistent/Factory/A.qsrpreset").encode(),
        "too-many-groups.qsrliveset": live_xml(groups=12, scenes=8).encode(),
        "few-groups.qsrliveset": live_xml(groups=3, scenes=2).encode(),
        "other-root.qsrliveset": live_xml(root="midi").encode(),
        "truncated.qsrliveset": live_xml().encode()[:200],
    },
    "fuzz_settings_file": {
        "medium.settings": b'<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n<settings>\r\n  <gui size="3"/>\r\n</settings>\r\n',
        "unknown-size.settings": b'<settings><gui size="7"/></settings>',
        "other-root.settings": b'<prefs><gui size="2"/><gui size="4"/></prefs>',
        "no-gui.settings": b"<settings/>",
        "truncated.settings": b'<settings><gui si',
    },
}


def main():
    for harness, files in SEEDS.items():
        folder = CORPUS / harness
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        for name, data in files.items():
            (folder / name).write_bytes(data)
    # The manifest the product embeds is a seed too.
    shutil.copy(HERE.parent / "Resources" / "manifest.qsrmanifest", CORPUS / "fuzz_manifest" / "embedded.json")


if __name__ == "__main__":
    main()
