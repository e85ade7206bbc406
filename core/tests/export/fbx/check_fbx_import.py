# Imports FBX files into Blender and checks what Blender made of them against the expectations the test
# wrote: frame rate, camera focal length, world position and viewing direction per key, empties.
# Run: blender -b --factory-startup --python-exit-code 1 -P check_fbx_import.py -- expectations.json
import json
import sys

import bpy
from mathutils import Vector

TOLERANCE = 1e-4


def differs(actual, expected):
    return any(abs(a - e) > TOLERANCE * max(1.0, abs(e)) for a, e in zip(actual, expected))


def check_camera(entry, scene, failures):
    cameras = [o for o in scene.objects if o.type == 'CAMERA']
    if len(cameras) != 1:
        failures.append("%s: %d cameras" % (entry["file"], len(cameras)))
        return
    camera = cameras[0]
    for key in entry["keys"]:
        # Blender's importer places keys at seconds times the scene's whole frame rate (24 for 23.976),
        # so the key is looked up at that frame, sub-frame included.
        frame = key["seconds"] * scene.render.fps
        scene.frame_set(int(frame), subframe=frame - int(frame))
        world = camera.matrix_world
        rotation = world.to_3x3().normalized()
        found = {
            "position": list(world.translation),
            "forward": list(rotation @ Vector((0.0, 0.0, -1.0))),
            "up": list(rotation @ Vector((0.0, 1.0, 0.0))),
            "lens": [camera.data.lens],
        }
        for name, actual in found.items():
            expected = key[name] if name != "lens" else [key["lens"]]
            if differs(actual, expected):
                failures.append("%s frame %f %s: %s, expected %s" % (entry["file"], frame, name,
                                                                      actual, expected))


def check_empties(entry, scene, failures):
    empties = [o for o in scene.objects if o.type == 'EMPTY']
    if len(empties) != entry["empties"]:
        failures.append("%s: %d empties, expected %d" % (entry["file"], len(empties), entry["empties"]))
        return
    found = sorted(tuple(round(v, 6) for v in o.matrix_world.translation) for o in empties)
    expected = sorted(tuple(round(v, 6) for v in p) for p in entry["positions"])
    if found != expected:
        failures.append("%s: empties at %s, expected %s" % (entry["file"], found, expected))


def main():
    job = json.load(open(sys.argv[sys.argv.index("--") + 1]))
    failures = []
    for entry in job["files"]:
        bpy.ops.wm.read_factory_settings(use_empty=True)
        if bpy.ops.import_scene.fbx(filepath=entry["file"], anim_offset=0.0) != {'FINISHED'}:
            failures.append("%s: import failed" % entry["file"])
            continue
        scene = bpy.context.scene
        if "fps" in entry:
            fps = scene.render.fps / scene.render.fps_base
            if abs(fps - entry["fps"]) > 1e-3:
                failures.append("%s: fps %f, expected %f" % (entry["file"], fps, entry["fps"]))
        if "keys" in entry:
            check_camera(entry, scene, failures)
        if "empties" in entry:
            check_empties(entry, scene, failures)
        print("checked", entry["file"])
    if failures:
        print("\n".join(failures))
        raise RuntimeError("%d mismatches" % len(failures))


main()
