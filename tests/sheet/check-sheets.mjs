// Setup sheets in a real browser: generates the shipped examples and a job of
// bump bends with the command-line host, writes their sheets, opens each in
// Debian's chromium and checks the page through its DOM against `ppdriver
// dump --json` of the same program and the job: every number on a panel is
// the program's value (or the dialog's) in the job's unit with the decimals
// the program keeps, the side view says what the table says, no text covers
// another or a drawn shape, no label wraps, the A4 print keeps every panel
// on one page, the step at the machine's maximum is highlighted, nothing is
// fetched and there is no script; a job with hostile texts shows them as
// text. Screenshots and print files go to the work folder.
//
// Usage: node check-sheets.mjs PPDRIVER SOURCE_DIR WORK_DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, test } from 'node:test';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { chromium } = require(path.join(path.dirname(new URL(import.meta.url).pathname), '../browser/node_modules/playwright-core'));

const [ppdriver, source, work] = process.argv.slice(2);
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(path.join(work, 'config'), { recursive: true });
const env = { ...process.env, XDG_CONFIG_HOME: path.join(work, 'config'), PPDRIVER_UI: 'headless' };

function run(args, options = {}) {
  return execFileSync(ppdriver, args, { env, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], ...options });
}

function findProgram(names) {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error(`${names[0]} is not on PATH (scripts/deps installs it)`);
}

// Generates `job` into its own folder; returns the program paths written.
function generate(job, name) {
  const folder = path.join(work, name);
  const out = run(['run', job, '--ui', 'headless', '--output-folder', folder]);
  return [...out.matchAll(/wrote (\S+\.PRG)/g)].map((m) => m[1]);
}

const browser = await chromium.launch({
  executablePath: findProgram(['chromium', 'chromium-browser']),
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
after(() => browser.close());

// Opens a sheet; every request other than the page itself fails the test.
async function open(sheet) {
  const page = await browser.newPage({ viewport: { width: 900, height: 1200 } });
  const requests = [];
  page.on('request', (r) => { if (r.url() !== 'file://' + sheet) requests.push(r.url()); });
  await page.goto('file://' + sheet);
  return { page, requests };
}

// What a panel or the header shows for `field`, as text.
const shown = (root, field) => root.$$eval(`[data-field="${field}"]`, (cells) => cells.map((c) => c.textContent));

// The job's material thickness as the program creation dialog shows it: the
// library holds millimetres (an inch job's converted with 25.4), the dialog
// of an inch job shows inches again, with six significant digits.
function dialogThickness(job) {
  const t = job.material.thickness;
  const value = job.unit === 1 ? Math.fround(Math.fround(t * 25.4) * 0.03937007874015748) : Math.fround(t);
  return String(Number(value.toPrecision(6)));
}

// Decimals a number is shown with: what the program keeps of it, in
// millimetres / inches.
const keeps = { whole: [0, 3], gauge: [3, 4], thickness: [2, 3], computed: [2, 4] };

// For one step record (from dump) with the job's bend type (undefined without
// the job): field -> [value in the sheet's unit, decimals]. This is how the
// sheet's numbers relate to the program's fields (docs/setup-sheet.md).
function expectedStep(step, bendType, inch, index, jobStep, machineTonnage) {
  const f = inch ? 25.4 : 1;
  const d = (kind) => keeps[kind][inch ? 1 : 0];
  const bump = bendType === 3 && step.CycleNo > 1;
  const perHit = bendType === undefined && step.CycleNo > 1;
  const values = {
    StepNumber: [index + 1, 0],
    SequenceOrder: [step.SequenceOrder, 0],
    BendAngle: bump ? [180 - (180 - step.BendAngle) * step.CycleNo, 1] : [step.BendAngle, 2],
    BendLength: [step.BendLength / f, d('whole')],
    FlangeLength: [step.FlangeLength / f, d('whole')],
    GaugeX1: [-step.GaugeX1 / f, d('gauge')],
    GaugeX2: [step.GaugeX2 / f, d('gauge')],
    GaugeY1: [step.GaugeY1 / f, d('gauge')],
    GaugeY2: [step.GaugeY2 / f, d('gauge')],
    GaugeZ1: [step.GaugeZ1 / f, d('gauge')],
    GaugeZ2: [step.GaugeZ2 / f, d('gauge')],
    Y1: [-step.Y1 / f, d('computed')],
    Y2: [-step.Y2 / f, d('computed')],
    TonnageValue: [step.TonnageValue / 10, 1],
    BendingSpeed: [step.BendingSpeed / f, d('whole')],
    ReturnSpeed: [step.ReturnSpeed, 0],
    CycleNo: [step.CycleNo, 0],
    ScaleBar: [inch ? 2 : 50, 0],
  };
  if (bump || perHit) values.HitAngle = [step.BendAngle, bump ? 1 : 2];
  if (perHit) delete values.BendAngle;
  if (jobStep !== undefined) values.JobStep = [jobStep, 0];
  if (machineTonnage) values.MachineTonnage = [machineTonnage, 1];
  return values;
}

// Every number in a panel, with the field of the element it is in: the
// nearest data-field around it (a texts-only field like AuxFunc is left out).
const panelNumbers = (panel) => panel.evaluate((p) => {
  const found = [];
  const walker = document.createTreeWalker(p, NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    const owner = n.parentElement.closest('[data-field]');
    const field = owner && p.contains(owner) ? owner.getAttribute('data-field') : null;
    if (field === 'AuxFunc' || field === 'Warning') continue;
    for (const m of n.textContent.matchAll(/(?<![\p{L}\d.])-?\d+(?:\.\d+)?/gu)) found.push({ field, text: m[0] });
  }
  return found;
});

// Checks every number of `panel` against `expected`, and that each expected
// field is shown.
async function checkPanelNumbers(panel, expected, where) {
  const seen = new Set();
  for (const { field, text } of await panelNumbers(panel)) {
    assert.ok(field, `${where}: the number ${text} comes from no field`);
    assert.ok(field in expected, `${where}: ${field} shows ${text}, which the panel should not show`);
    const [value, decimals] = expected[field];
    const shownDecimals = (text.split('.')[1] || '').length;
    assert.ok(shownDecimals <= decimals, `${where}: ${field} ${text} has more than ${decimals} decimals`);
    assert.ok(Math.abs(Number(text) - value) <= 0.5 * 10 ** -decimals + 1e-9,
              `${where}: ${field} shows ${text}, the program's value is ${value} (${decimals} decimals)`);
    seen.add(field);
  }
  for (const field of Object.keys(expected))
    assert.ok(seen.has(field) || field === 'MachineTonnage', `${where}: ${field} is not shown`);
}

// The side view says what the table says: the same X1, flange and angle.
async function checkDrawingAgrees(panel, unit, where) {
  const cell = (field) => panel.$eval(`table [data-field="${field}"]`, (e) => e.textContent);
  const label = (field) => panel.$$eval(`svg [data-field="${field}"]`, (e) => e.map((x) => x.textContent));
  assert.deepEqual(await label('GaugeX1'), [`X1 ${await cell('GaugeX1')}\u2009${unit}`], `${where}: X1`);
  const flange = await cell('FlangeLength');
  assert.deepEqual(await label('FlangeLength'), flange === '0' ? [] : [`flange ${flange}\u2009${unit}`],
                   `${where}: flange`);
  if ((await panel.$$('table [data-field="BendAngle"]')).length)
    assert.deepEqual(await label('BendAngle'), [await cell('BendAngle')], `${where}: angle`);
  else
    assert.deepEqual(await label('HitAngle'), [`${await cell('HitAngle')} per hit`], `${where}: angle of each hit`);
}

// Boxes read from the page: no text covers another text, no label (a table
// cell, a heading) wraps onto a second line, and in a side view no label
// covers a drawn shape or line.
async function checkLayout(page, where) {
  const problems = await page.evaluate(() => {
    const out = [];
    const boxes = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      if (!n.textContent.trim()) continue;
      const inSvg = n.parentElement.closest('svg');
      let rects;
      if (inSvg) {
        rects = [n.parentElement.getBoundingClientRect()];
      } else {
        const range = document.createRange();
        range.selectNodeContents(n);
        rects = [...range.getClientRects()];
      }
      for (const r of rects) if (r.width > 0 && r.height > 0) boxes.push({ r, n, text: n.textContent.trim() });
    }
    for (let i = 0; i < boxes.length; ++i) {
      for (let j = i + 1; j < boxes.length; ++j) {
        const a = boxes[i].r, b = boxes[j].r;
        if (boxes[i].n === boxes[j].n) continue;
        const w = Math.min(a.right, b.right) - Math.max(a.left, b.left);
        const h = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
        if (w > 0.5 && h > 0.5) out.push(`"${boxes[i].text}" overlaps "${boxes[j].text}"`);
      }
    }
    for (const e of document.querySelectorAll('th, td, h1, h2, h3')) {
      const range = document.createRange();
      range.selectNodeContents(e);
      const tops = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.bottom)));
      const lines = [...tops].sort((x, y) => x - y).filter((t, k, all) => k === 0 || t - all[k - 1] > 3);
      if (lines.length > 1) out.push(`"${e.textContent}" wraps onto ${lines.length} lines`);
    }
    for (const svg of document.querySelectorAll('svg.sideview')) {
      const shapes = [...svg.querySelectorAll('path, polyline, line')].filter((s) => !s.closest('defs'));
      for (const text of svg.querySelectorAll('text')) {
        const t = text.getBBox();
        const near = shapes.filter((s) => {
          const b = s.getBBox();
          const grow = parseFloat(getComputedStyle(s).strokeWidth) || 0;
          return b.x - grow < t.x + t.width && t.x < b.x + b.width + grow && b.y - grow < t.y + t.height &&
                 t.y < b.y + b.height + grow;
        });
        const point = svg.createSVGPoint();
        const step = 0.2;
        for (let x = t.x + 0.1; x < t.x + t.width - 0.1 && near.length; x += step) {
          for (let y = t.y + 0.1; y < t.y + t.height - 0.1; y += step) {
            point.x = x;
            point.y = y;
            const hit = near.find((s) => {
              const style = getComputedStyle(s);
              return (style.fill !== 'none' && s.isPointInFill(point)) ||
                     (style.stroke !== 'none' && s.isPointInStroke(point));
            });
            if (hit) {
              const at = `${x.toFixed(1)},${y.toFixed(1)}`;
              out.push(`"${text.textContent}" covers the ${hit.getAttribute('class')} at ${at}`);
              x = Infinity;
              break;
            }
          }
        }
      }
    }
    return out;
  });
  assert.deepEqual(problems, [], `${where}: layout`);
}

// The A4 print: every page after the one that starts the steps begins with a
// panel, frame and all: nothing above its heading, and the heading below the
// page's margin by the frame and its padding (a panel whose frame began on
// the page before has its text right at the margin). Each panel appears once,
// its side view's labels with it.
const pageMargin = 12 * 72 / 25.4;
const frameAndPadding = (0.3 + 2) * 72 / 25.4;
async function checkPrint(page, panels, where) {
  const pdf = path.join(work, `${where}.pdf`);
  await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
  const info = execFileSync(findProgram(['pdfinfo']), [pdf], { encoding: 'utf8' });
  assert.match(info, /Page size:\s+594\.9\d x 841\.9\d pts \(A4\)/, `${where}: A4`);
  const xml = execFileSync(findProgram(['pdftotext']), ['-bbox', pdf, '-'], { encoding: 'utf8' });
  const pages = xml.split('<page ').slice(1).map((p) =>
    [...p.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)<\/word>/g)]
      .map((m) => ({ x: Number(m[1]), y: Number(m[2]), text: m[3] })));
  const headings = [];
  let stepsBegun = false;
  for (const [number, words] of pages.entries()) {
    const starts = words.flatMap((w, k) => (w.text === 'Step' && /^\d+$/.test(words[k + 1]?.text || '')
      ? [{ y: w.y, step: Number(words[k + 1].text) }] : []));
    if (stepsBegun && words.length) {
      const top = Math.min(...words.map((w) => w.y));
      assert.ok(starts.length && top >= starts[0].y - 4 && starts[0].y >= pageMargin + frameAndPadding - 1,
                `${where}: page ${number + 1} begins with the rest of a panel, at ${top.toFixed(1)} pt`);
    }
    headings.push(...starts.map((s) => s.step));
    if (words.some((w) => w.text === 'Steps')) stepsBegun = true;
  }
  assert.deepEqual(headings, panels.map((_, i) => i + 1), `${where}: each panel once, in order`);
  const words = pages.flat();
  const x1 = words.filter((w, k) => w.text === 'X1' && /^-?\d/.test(words[k + 1]?.text || '')).length;
  assert.equal(x1, panels.length, `${where}: every side view's X1 label is printed`);
}

// The machine of a job step's setup.
function machineOf(job, step) {
  const setup = job.setups.find((s) => s.SetupIndex === step.SetupIndex - 1);
  return job.machines.find((m) => m.UserMachineName === setup.UserMachineName);
}

// The words the header shows for a reversal mark and a tool name for the control.
const mounted = (mark) => ({ '': 'none', 0: 'normal', L: 'normal', 1: 'reversed', S: 'reversed' }[mark]);
const forControl = (name) => (name === '' || name === '0' ? 'none' : name);

async function checkSheet(program, jobPath, expectFlagged, options = {}) {
  const dump = JSON.parse(run(['dump', program, '--json']));
  const job = jobPath && JSON.parse(fs.readFileSync(jobPath, 'utf8'));
  const inch = job?.unit === 1;
  const unit = inch ? 'in' : 'mm';
  const sheet = options.sheet || program.replace(/\.PRG$/, '.html');
  run(['sheet', program, ...(jobPath ? ['--job', jobPath] : []), '-o', sheet]);
  const { page, requests } = await open(sheet);
  const name = path.basename(sheet, '.html');
  const header = dump.header;
  assert.equal((await shown(page, 'ProgramName'))[0], header.ProgramName);
  assert.equal((await shown(page, 'PartReference'))[0], header.PartReference);
  assert.equal((await shown(page, 'MaterialName'))[0], header.MaterialName);
  for (const field of ['ConvPunchName', 'ConvDieName', 'ConvHolderName', 'ConvSpacerName'])
    assert.equal((await shown(page, field))[0], forControl(header[field]), `${name}: ${field}`);
  const marks = [['PunchRev', 'ConvPunchName'], ['DieRev', 'ConvDieName'], ['HolderRev', 'ConvHolderName']];
  for (const [field, tool] of marks)
    assert.equal((await shown(page, field))[0], forControl(header[tool]) === 'none' ? 'none' : mounted(header[field]),
                 `${name}: ${field}`);
  assert.equal((await shown(page, 'StepCount'))[0], String(header.StepCount));

  // Thickness and hardness as the dialog showed them, and what the program
  // holds where that differs.
  const kept = Number((header.Thickness / (inch ? 25.4 : 1)).toFixed(inch ? 3 : 2));
  assert.deepEqual(await shown(page, 'Thickness'), [`${kept}\u2009${unit}`], `${name}: thickness`);
  const dialog = job ? dialogThickness(job) : String(kept);
  assert.deepEqual(await shown(page, 'DialogThickness'), Number(dialog) === kept ? [] : [`${dialog}\u2009${unit}`],
                   `${name}: the dialog's thickness`);
  const hardness = inch ? String(Number((header.HardnessValue * 1.446).toFixed(3))) : String(header.HardnessValue);
  assert.deepEqual(await shown(page, 'HardnessValue'), [hardness], `${name}: hardness`);
  assert.deepEqual(await shown(page, 'ProgramHardness'), inch ? [String(header.HardnessValue)] : []);
  if (options.header) await options.header(page);

  const panels = await page.$$('article.step');
  assert.equal(panels.length, header.StepCount - 1, 'one panel per bend step');
  const flagged = [];
  for (const [i, panel] of panels.entries()) {
    const where = `${name} step ${i + 1}`;
    const step = dump.steps[i];
    const jobStep = job ? Number((await shown(panel, 'JobStep'))[0]) : undefined;
    const bendType = job ? (job.steps[jobStep - 1].BendType ?? 0) : undefined;
    const isFlagged = await panel.evaluate((p) => p.classList.contains('flagged'));
    const machine = isFlagged && job ? machineOf(job, job.steps[jobStep - 1]).Tonnage : undefined;
    const expected = expectedStep(step, bendType, inch, i, jobStep, machine);
    await checkPanelNumbers(panel, expected, where);
    assert.equal((await shown(panel, 'AuxFunc'))[0], step.AuxFunc);
    await checkDrawingAgrees(panel, unit, where);
    if (options.panel) await options.panel(panel, i, where);
    if (isFlagged) flagged.push(i + 1);
  }
  assert.deepEqual(flagged, expectFlagged, `${name}: highlighted steps`);
  assert.equal(await page.$$eval('#force-chart rect.bar', (b) => b.length), header.StepCount - 1);
  assert.equal(await page.$$eval('#force-chart rect.bar.over', (b) => b.length), expectFlagged.length);
  assert.equal(await page.evaluate(() => document.scripts.length), 0, 'no scripts');
  await checkLayout(page, name);
  await page.screenshot({ path: sheet.replace(/\.html$/, '.png'), fullPage: true });
  await checkPrint(page, panels, name);
  assert.deepEqual(requests, [], 'nothing fetched');
  await page.close();
}

// The text of a panel's angle row.
const angleRow = (panel) => panel.$eval('tr:nth-child(2) td', (td) => td.textContent);

test('the millimetre example: the back gauge as its distance, the bump bend as its final angle in hits', async () => {
  const job = path.join(source, 'examples/bracket-mm.json');
  const programs = generate(job, 'bracket');
  assert.equal(programs.length, 2);
  await checkSheet(programs[0], job, [], {
    panel: async (panel, i) => {
      if (i === 0) assert.equal(await panel.$eval('[data-field="GaugeX1"]', (e) => e.textContent), '120');
    },
  });
  await checkSheet(programs[1], job, [2], {
    header: async (page) => {
      assert.deepEqual(await shown(page, 'DieRev'), ['reversed'], 'a reversed 2V die ("S")');
    },
    panel: async (panel, i) => {
      if (i === 0) assert.equal(await angleRow(panel), '90° in 3 hits (150° each)');
    },
  });
});

test('the inch example: inches with the decimals the program keeps, thickness and hardness as the dialog showed '
     + 'them', async () => {
  const job = path.join(source, 'examples/panel-inch.json');
  const [program] = generate(job, 'panel');
  await checkSheet(program, job, [], {
    header: async (page) => {
      assert.deepEqual(await shown(page, 'DialogThickness'), ['0.0625\u2009in']);
      assert.deepEqual(await shown(page, 'Thickness'), ['0.062\u2009in']);
      assert.deepEqual(await shown(page, 'HardnessValue'), ['86.76']);
      assert.deepEqual(await shown(page, 'ConvSpacerName'), ['none']);
    },
  });
});

test('a job of bump bends: final angle, hits and the angle of each hit; gauges to a tenth of a thousandth',
     async () => {
  const folder = path.join(work, 'bump');
  fs.mkdirSync(folder, { recursive: true });
  const job = JSON.parse(fs.readFileSync(path.join(source, 'examples/panel-inch.json'), 'utf8'));
  job.paths = { partFile: path.join(folder, 'bump.kvt'), tableFolder: path.join(source, 'examples/tables'),
                toolNameFile: path.join(source, 'examples/tools.txt') };
  const base = job.steps[0];
  const step = (n, fields) => ({ ...base, NumberInSquence: n, SequenceOrder: n, ...fields });
  job.steps = [
    step(1, { BendType: 3, CycleNo: 3, BendAngle: 100, XX: [1.23456, 1.23456], FlangeLength: 31.36 }),
    step(2, { BendType: 3, CycleNo: 5, BendAngle: 90, XX: [4.5, 4.5], FlangeLength: 114.3, StepValue: 4.5 }),
    step(3, { BendType: 3, CycleNo: 1, BendAngle: 135, XX: [0.5, 0.5], FlangeLength: 12.7 }),
    step(4, { BendType: 0, CycleNo: 2, BendAngle: 45, XX: [2.0, 2.1], YY: [0.25, 0.25], FlangeLength: 50.8 }),
    step(5, { BendType: 0, CycleNo: 1, BendAngle: 170, XX: [12.0, 12.0], FlangeLength: 304.8 }),
  ];
  const jobPath = path.join(folder, 'job.json');
  fs.writeFileSync(jobPath, JSON.stringify(job));
  const [program] = generate(jobPath, 'bump-out');
  const rows = [
    '99.9° in 3 hits (153.3° each)',  // 3 hits of 153.3° reach 99.9°: the program keeps a tenth of a degree per hit
    '90° in 5 hits (162° each)',
    '135°',
    '45°',  // several hits of a bend that is no bump bend: its own angle
    '170°',
  ];
  await checkSheet(program, jobPath, [], {
    panel: async (panel, i) => {
      assert.equal(await angleRow(panel), rows[i]);
      if (i === 0) assert.equal(await panel.$eval('[data-field="GaugeX1"]', (e) => e.textContent), '1.2345');
    },
  });
});

test('run --sheet writes a sheet beside every program, with the warnings the generation gave', async () => {
  const folder = path.join(work, 'run-sheet');
  const out = run(['run', path.join(source, 'examples/bracket-mm.json'), '--ui', 'headless', '--output-folder',
                   folder, '--sheet']);
  const sheets = [...out.matchAll(/wrote (\S+\.html)/g)].map((m) => m[1]);
  assert.deepEqual(sheets.map((s) => path.basename(s)), ['bracket.S1P1.html', 'bracket.S2P2.html']);
  const { page } = await open(sheets[1]);
  const warnings = await page.$$eval('article.step', (panels) => panels.map((p) =>
    [...p.querySelectorAll('.warnings li')].map((li) => li.textContent)));
  assert.equal(warnings[0].length, 0);
  assert.ok(warnings[1].some((w) => /maximum/i.test(w) && !/reaches the machine/.test(w)),
            `the generation's own warning is on the panel: ${warnings[1]}`);
  await checkLayout(page, 'run-sheet');
  await page.close();
});

test('without the job: nominal shapes, millimetres, a bend in hits by the angle of each, and the sheet says so',
     async () => {
  const [, program] = generate(path.join(source, 'examples/bracket-mm.json'), 'nojob');
  const sheet = path.join(work, 'nojob.html');
  await checkSheet(program, null, [], {
    sheet,
    panel: async (panel, i) => {
      if (i === 0) assert.equal(await angleRow(panel), '150° per hit (3 hits)');
    },
  });
  const { page } = await open(sheet);
  assert.match(await page.textContent('#source'), /nominal shapes/);
  assert.equal(await page.$$eval('#force-chart .limit', (l) => l.length), 0);
  await page.close();
});

test('hostile texts in the part name and the tool names are shown as text', async () => {
  const folder = path.join(work, 'hostile');
  fs.mkdirSync(folder, { recursive: true });
  const job = JSON.parse(fs.readFileSync(path.join(source, 'examples/bracket-mm.json'), 'utf8'));
  job.steps = job.steps.filter((step) => step.SetupIndex === 1);  // one program, on the first setup's tools
  job.paths.partFile = path.join(folder, '<b>x&"y.kvt');
  job.paths.tableFolder = path.join(source, 'examples/tables');
  job.paths.toolNameFile = path.join(folder, 'tools.txt');
  fs.writeFileSync(job.paths.toolNameFile, 'P88S-SEC <i>&" <i>&"\nD16-88 <s>\'\n');
  const jobPath = path.join(folder, 'job.json');
  fs.writeFileSync(jobPath, JSON.stringify(job));
  const [program] = generate(jobPath, 'hostile-out');
  const sheet = path.join(work, 'hostile.html');
  run(['sheet', program, '--job', jobPath, '-o', sheet]);
  const { page } = await open(sheet);
  assert.equal(await page.$$eval('b, i, s', (e) => e.length), 0, 'no element made from a text');
  assert.equal((await shown(page, 'PartReference'))[0], '<B>X&"Y');
  assert.equal((await shown(page, 'ConvPunchName'))[0], '<i>&"');
  assert.equal((await shown(page, 'ConvDieName'))[0], "<s>'");
  assert.equal(await page.$$eval('article.step', (p) => p.length), 4);
  await page.close();
});

test('a job that did not write the program, and a file that is no program, are refused with status 2', () => {
  const [program] = generate(path.join(source, 'examples/bracket-mm.json'), 'refused');
  const cases = [
    [['sheet', program, '--job', path.join(source, 'examples/panel-inch.json')], /no run of the job has the 4 steps/],
    [['sheet', path.join(source, 'examples/tools.txt')], /is not a program file/],
  ];
  // A program cut short is drawn as far as it goes, and said to be malformed.
  const cut = path.join(work, 'cut.PRG');
  fs.writeFileSync(cut, fs.readFileSync(program).subarray(0, 124 + 144 * 2 + 10));
  let malformed;
  try { run(['sheet', cut, '-o', path.join(work, 'cut.html')]); } catch (e) { malformed = e; }
  assert.equal(malformed?.status, 5);
  assert.match(fs.readFileSync(path.join(work, 'cut.html'), 'utf8'), /not well formed/);
  for (const [args, message] of cases) {
    let failure;
    try { run(args); } catch (e) { failure = e; }
    assert.ok(failure, `${args.join(' ')} succeeded`);
    assert.equal(failure.status, 2);
    assert.match(failure.stderr, message);
  }
});
