// The canopy in 3D: the facets coloured by the chosen quantity, the
// simulated box and the ground, north and the sun of the hour; optionally
// the eight neighbouring copies of the box, as the model repeats the canopy
// without end sideways. The model's frame is kept as it is: x north, y west,
// z up, in cm. The scene is drawn only when something changed.
import * as THREE from 'three';
import { OrbitControls } from 'three/addons/controls/OrbitControls.js';

// Colours are the colour scale's bytes as they are: no colour management,
// so that a facet seen face on shows the colour bar's colour.
THREE.ColorManagement.enabled = false;

// Each facet lit by a light at the eye: face on it has its own colour,
// edge on somewhat less, so that the leaves' shapes read without changing
// which colour a facet has. The normal comes from the screen derivatives, so
// the facets need no normals of their own; both faces are lit alike.
const VERTEX_SHADER = `
varying vec3 vColour;
varying vec3 vViewPosition;
void main() {
  vColour = color;
  vec4 viewPosition = modelViewMatrix * vec4(position, 1.0);
  vViewPosition = viewPosition.xyz;
  gl_Position = projectionMatrix * viewPosition;
}`;
const FRAGMENT_SHADER = `
varying vec3 vColour;
varying vec3 vViewPosition;
void main() {
  vec3 normal = normalize(cross(dFdx(vViewPosition), dFdy(vViewPosition)));
  float facing = abs(dot(normal, normalize(-vViewPosition)));
  gl_FragColor = vec4(vColour * (0.6 + 0.4 * facing), 1.0);
}`;

const GROUND = 0x9c8a70;
const BOX = 0x555555;
const SUN = 0xf2a900;
const NORTH = 0x1f4e9c;
const SELECTED = 0xff2d7a;

function textSprite(text, colour, height) {
  const canvas = document.createElement('canvas');
  canvas.width = 128;
  canvas.height = 128;
  const context = canvas.getContext('2d');
  context.font = 'bold 96px sans-serif';
  context.textAlign = 'center';
  context.textBaseline = 'middle';
  context.fillStyle = colour;
  context.fillText(text, 64, 68);
  const sprite = new THREE.Sprite(new THREE.SpriteMaterial({ map: new THREE.CanvasTexture(canvas), depthTest: false }));
  sprite.scale.set(height, height, 1);
  return sprite;
}

export class CanopyScene {
  // positions: 9 floats per facet (its three vertices, cm).
  constructor(canvas, description, positions) {
    this.canvas = canvas;
    this.description = description;
    this.box = description.box;
    this.facetCount = positions.length / 9;
    this.positions = positions;
    this.frames = 0;
    this.afterFrame = [];
    this.pending = false;

    this.renderer = new THREE.WebGLRenderer({ canvas, antialias: true, preserveDrawingBuffer: true });
    this.renderer.outputColorSpace = THREE.LinearSRGBColorSpace;
    this.renderer.setPixelRatio(window.devicePixelRatio || 1);
    this.renderer.setClearColor(0xf4f6f8, 1);
    this.scene = new THREE.Scene();
    this.camera = new THREE.PerspectiveCamera(35, 1, 0.1, 1e6);
    this.camera.up.set(0, 0, 1);

    this.buildCanopy();
    this.overlays = new THREE.Group();
    this.scene.add(this.overlays);
    this.buildBox();
    this.buildNorth();
    this.buildSun();
    this.buildSelection();
    this.setCopies(false);

    this.controls = new OrbitControls(this.camera, canvas);
    this.controls.addEventListener('change', () => this.requestRender());
    this.resize();
    this.view('initial');
    new ResizeObserver(() => {
      this.resize();
      this.requestRender();
    }).observe(canvas.parentElement);
  }

  get size() {
    const b = this.box;
    return Math.max(b.maxX - b.minX, b.maxY - b.minY, b.maxZ - b.minZ);
  }

  get centre() {
    const b = this.box;
    return new THREE.Vector3((b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2, b.minZ + (b.maxZ - b.minZ) * 0.35);
  }

  buildCanopy() {
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute('position', new THREE.BufferAttribute(this.positions, 3));
    this.colours = new Uint8Array(this.positions.length);
    this.colourAttribute = new THREE.BufferAttribute(this.colours, 3, true);
    geometry.setAttribute('color', this.colourAttribute);
    geometry.computeBoundingSphere();
    geometry.computeBoundingBox();
    const material = new THREE.ShaderMaterial({
      vertexShader: VERTEX_SHADER,
      fragmentShader: FRAGMENT_SHADER,
      vertexColors: true,
      side: THREE.DoubleSide,
    });
    const b = this.box;
    const dx = b.maxX - b.minX;
    const dy = b.maxY - b.minY;
    this.copies = [];
    for (let i = -1; i <= 1; i += 1) {
      for (let j = -1; j <= 1; j += 1) {
        const mesh = new THREE.Mesh(geometry, material);
        mesh.position.set(i * dx, j * dy, 0);
        mesh.userData.centre = i === 0 && j === 0;
        this.copies.push(mesh);
        this.scene.add(mesh);
      }
    }
  }

  buildBox() {
    const b = this.box;
    const box = new THREE.BoxGeometry(b.maxX - b.minX, b.maxY - b.minY, b.maxZ - b.minZ);
    const edges = new THREE.LineSegments(new THREE.EdgesGeometry(box), new THREE.LineBasicMaterial({ color: BOX }));
    edges.position.set((b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2, (b.minZ + b.maxZ) / 2);
    this.overlays.add(edges);
    this.ground = new THREE.Mesh(
      new THREE.PlaneGeometry(1, 1),
      new THREE.MeshBasicMaterial({ color: GROUND, polygonOffset: true, polygonOffsetFactor: 1, polygonOffsetUnits: 4 }),
    );
    this.overlays.add(this.ground);
  }

  // North (+x) as an arrow on the ground beside the box, on its east side.
  buildNorth() {
    const b = this.box;
    const s = this.size;
    const length = 0.25 * s;
    const origin = new THREE.Vector3((b.minX + b.maxX) / 2 - length / 2, b.minY - 0.12 * s, b.minZ + 0.001 * s);
    this.overlays.add(new THREE.ArrowHelper(new THREE.Vector3(1, 0, 0), origin, length, NORTH, 0.3 * length, 0.15 * length));
    const label = textSprite('N', '#1f4e9c', 0.08 * s);
    label.position.copy(origin).add(new THREE.Vector3(length + 0.06 * s, 0, 0.02 * s));
    this.overlays.add(label);
  }

  buildSun() {
    this.sun = new THREE.Group();
    const s = this.size;
    this.sunBall = new THREE.Mesh(new THREE.SphereGeometry(0.035 * s, 24, 12), new THREE.MeshBasicMaterial({ color: SUN }));
    this.sun.add(this.sunBall);
    this.sunArrow = new THREE.ArrowHelper(new THREE.Vector3(0, 0, -1), new THREE.Vector3(), 1, SUN, 0.06 * s, 0.03 * s);
    this.sun.add(this.sunArrow);
    this.overlays.add(this.sun);
  }

  buildSelection() {
    this.selection = new THREE.LineLoop(
      new THREE.BufferGeometry().setAttribute('position', new THREE.BufferAttribute(new Float32Array(9), 3)),
      new THREE.LineBasicMaterial({ color: SELECTED, depthTest: false }),
    );
    this.selection.renderOrder = 10;
    this.selection.visible = false;
    this.scene.add(this.selection);
  }

  // The direction the direct light travels at the hour (pointing down), or
  // null at night: the sun stands above the box's centre against it.
  setSun(direction) {
    const up = direction && direction[2] < 0;
    this.sun.visible = Boolean(up);
    if (up) {
      const d = new THREE.Vector3(...direction).normalize();
      const target = this.centre;
      const distance = 0.7 * this.size;
      const position = target.clone().addScaledVector(d, -distance);
      this.sunBall.position.copy(position);
      this.sunArrow.position.copy(position);
      this.sunArrow.setDirection(d);
      this.sunArrow.setLength(0.75 * distance, 0.06 * this.size, 0.03 * this.size);
    }
    this.requestRender();
  }

  setColours() {
    this.colourAttribute.needsUpdate = true;
    this.requestRender();
  }

  setCopies(on) {
    // Turning the copies on steps back to see them, turning them off comes
    // back in.
    if (this.controls && this.copiesOn !== undefined && on !== this.copiesOn) {
      const offset = this.camera.position.clone().sub(this.controls.target).multiplyScalar(on ? 2.2 : 1 / 2.2);
      this.camera.position.copy(this.controls.target).add(offset);
      this.controls.update();
    }
    this.copiesOn = on;
    for (const mesh of this.copies) mesh.visible = on || mesh.userData.centre;
    const b = this.box;
    const k = on ? 3 : 1;
    this.ground.scale.set(k * (b.maxX - b.minX), k * (b.maxY - b.minY), 1);
    this.ground.position.set((b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2, b.minZ);
    this.requestRender();
  }

  setOverlays(on) {
    this.overlays.visible = on;
    this.requestRender();
  }

  select(facet) {
    this.selection.visible = facet >= 0;
    if (facet >= 0) {
      const attribute = this.selection.geometry.getAttribute('position');
      attribute.array.set(this.positions.subarray(9 * facet, 9 * facet + 9));
      attribute.needsUpdate = true;
      this.selection.geometry.computeBoundingSphere();
    }
    this.requestRender();
  }

  // initial: from the south-east and above; top: straight down, north up;
  // east: from the east (the -y side) looking west, x to the right.
  view(name) {
    const c = this.centre;
    const s = this.size;
    const offsets = {
      initial: [-1.6 * s, -2.2 * s, 1.5 * s],
      top: [-1e-4 * s, 0, 3.0 * s],
      east: [0, -3.0 * s, 0.05 * s],
    };
    const offset = offsets[name] || offsets.initial;
    this.camera.position.set(c.x + offset[0], c.y + offset[1], c.z + offset[2]);
    this.controls.target.copy(name === 'top' ? new THREE.Vector3(c.x, c.y, this.box.minZ) : c);
    this.camera.lookAt(this.controls.target);
    this.controls.update();
    this.requestRender();
  }

  resize() {
    const parent = this.canvas.parentElement;
    const width = Math.max(1, parent.clientWidth);
    const height = Math.max(1, parent.clientHeight);
    this.renderer.setSize(width, height, false);
    this.camera.aspect = width / height;
    this.camera.updateProjectionMatrix();
  }

  requestRender() {
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(() => this.render());
  }

  render() {
    this.pending = false;
    this.renderer.render(this.scene, this.camera);
    this.frames += 1;
    const waiting = this.afterFrame;
    this.afterFrame = [];
    for (const done of waiting) done(this.frames);
  }

  // Resolves once the scene has been drawn after this call.
  nextFrame() {
    return new Promise((resolve) => {
      this.afterFrame.push(resolve);
      this.requestRender();
    });
  }

  // The facet under a point of the window (client coordinates), or -1.
  pick(clientX, clientY) {
    const rect = this.canvas.getBoundingClientRect();
    const pointer = new THREE.Vector2(((clientX - rect.left) / rect.width) * 2 - 1,
      -((clientY - rect.top) / rect.height) * 2 + 1);
    const raycaster = new THREE.Raycaster();
    raycaster.setFromCamera(pointer, this.camera);
    const hits = raycaster.intersectObjects(this.copies.filter((mesh) => mesh.visible), false);
    return hits.length > 0 ? hits[0].faceIndex : -1;
  }

  // Where the centre of a facet (of the middle copy) is in the window.
  screenPointOf(facet) {
    const p = this.positions;
    const k = 9 * facet;
    const centre = new THREE.Vector3((p[k] + p[k + 3] + p[k + 6]) / 3, (p[k + 1] + p[k + 4] + p[k + 7]) / 3,
      (p[k + 2] + p[k + 5] + p[k + 8]) / 3);
    centre.project(this.camera);
    const rect = this.canvas.getBoundingClientRect();
    return { x: rect.left + ((centre.x + 1) / 2) * rect.width, y: rect.top + ((1 - centre.y) / 2) * rect.height };
  }
}
