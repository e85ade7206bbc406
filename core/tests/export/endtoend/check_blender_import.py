# Imports the FBX files an export wrote into Blender and checks what Blender made of them: the scene's
# frame rate, the cameras and the keys of their animation, or the empties of a point cloud.
# Run: blender -b --factory-startup --python-exit-code 1 -P check_blender_import.py -- expectations.json
# expectations.json: {"files": [{"file": ..., "fps": ..., "cameras": n, "keys": n} or
#                               {"file": ..., "empties": n}]}
import json
import sys

import bpy


def key_count(obj):
    # The camera's own keys, or those of the node it hangs below (the Nuke axes).
    counts = []
    while obj is not None:
        action = obj.animation_data.action if obj.animation_data else None
        if action:
            counts.extend(len(curve.keyframe_points) for curve in action.fcurves)
        obj = obj.parent
    return max(counts, default=0)


def check(entry, failures):
    bpy.ops.wm.read_factory_settings(use_empty=True)
    if bpy.ops.import_scene.fbx(filepath=entry["file"], anim_offset=0.0) != {'FINISHED'}:
        failures.append("%s: import failed" % entry["file"])
        return
    scene = bpy.context.scene
    objects = list(scene.objects)
    if "fps" in entry:
        fps = scene.render.fps / scene.render.fps_base
        if abs(fps - entry["fps"]) > 1e-3:
            failures.append("%s: fps %f, expected %f" % (entry["file"], fps, entry["fps"]))
    if "cameras" in entry:
        cameras = [o for o in objects if o.type == 'CAMERA']
        if len(cameras) != entry["cameras"]:
            failures.append("%s: %d cameras, expected %d" % (entry["file"], len(cameras), entry["cameras"]))
        for camera in cameras:
            if key_count(camera) != entry["keys"]:
                failures.append("%s: %d keys, expected %d" % (entry["file"], key_count(camera), entry["keys"]))
    if "empties" in entry:
        empties = [o for o in objects if o.type == 'EMPTY']
        if len(empties) != entry["empties"]:
            failures.append("%s: %d empties, expected %d" % (entry["file"], len(empties), entry["empties"]))
    print("checked", entry["file"])


def main():
    expectations = json.load(open(sys.argv[sys.argv.index("--") + 1]))
    failures = []
    for entry in expectations["files"]:
        check(entry, failures)
    if failures:
        print("\n".join(failures))
        raise RuntimeError("%d mismatches" % len(failures))


main()
