// Reads FBX files with three.js FBXLoader and checks what it made of them: for a camera file one clip
// whose position and rotation tracks have a key per frame and no NaN, and where positions are given,
// those positions at every key (to 1e-4); for a point cloud the number of its nodes.
// Run: node check-fbx.mjs expectations.json
// expectations.json: {"files": [{"file": ..., "frames": n, "positions": [[x, y, z], ...]} or
//                               {"file": ..., "nodes": n}]}
import { readFileSync } from 'node:fs';
import { FBXLoader } from 'three/examples/jsm/loaders/FBXLoader.js';

// FBXLoader reads the window's size only for a camera without AspectWidth and AspectHeight; our files
// state both, so any size will do. Node has no window.
globalThis.window ??= { innerWidth: 1920, innerHeight: 1080 };

function readScene(file) {
  const bytes = readFileSync(file);
  const buffer = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
  return new FBXLoader().parse(buffer, '');
}

function checkCamera(entry, scene, failures) {
  const fail = (what) => failures.push(`${entry.file}: ${what}`);
  if (scene.animations.length !== 1) return fail(`${scene.animations.length} clips, expected 1`);
  const tracks = scene.animations[0].tracks;
  const position = tracks.find((t) => t.name.endsWith('.position'));
  const rotation = tracks.find((t) => t.name.endsWith('.quaternion'));
  if (!position || !rotation) return fail(`tracks ${tracks.map((t) => t.name).join(', ')}: no position or rotation`);
  for (const track of [position, rotation]) {
    if (track.times.length !== entry.frames) fail(`${track.name}: ${track.times.length} keys, expected ${entry.frames}`);
    if (track.values.some(Number.isNaN) || track.times.some(Number.isNaN)) fail(`${track.name}: NaN`);
  }
  if (!entry.positions) return;
  if (entry.positions.length !== position.times.length) return fail('position count differs');
  entry.positions.forEach((expected, key) => {
    for (let axis = 0; axis < 3; ++axis) {
      const value = position.values[3 * key + axis];
      if (!(Math.abs(value - expected[axis]) <= 1e-4)) fail(`key ${key} axis ${axis}: ${value}, expected ${expected[axis]}`);
    }
  });
}

function checkPointCloud(entry, scene, failures) {
  // The loader hands back the one top-level group itself, else a nameless group of its own.
  let nodes = scene.name === '' ? -1 : 0;
  scene.traverse(() => ++nodes);
  if (nodes !== entry.nodes) failures.push(`${entry.file}: ${nodes} nodes, expected ${entry.nodes}`);
}

const expectations = JSON.parse(readFileSync(process.argv[2], 'utf8'));
const failures = [];
for (const entry of expectations.files) {
  let scene;
  try {
    scene = readScene(entry.file);
  } catch (error) {
    failures.push(`${entry.file}: ${error.message}`);
    continue;
  }
  if ('nodes' in entry) checkPointCloud(entry, scene, failures);
  else checkCamera(entry, scene, failures);
  console.log('checked', entry.file);
}
if (failures.length) {
  console.log(failures.join('\n'));
  process.exit(1);
}
