// Renders the labels of a ZPL stream to PNG files with zpl-renderer-js, for the tests of the
// ZPL driver: node render_zpl.cjs <zpl file> <output prefix> <width mm> <height mm> <dots/mm>
// writes <prefix>-0.png, <prefix>-1.png ... and prints their count.
//
// The renderer wants what the printer takes by default spelt out: the device "R:" of stored
// formats, images and graphics, and the extension ".GRF" of graphics.
const fs = require("fs");
const { ready } = require("zpl-renderer-js");

function spellOutDefaults(zpl) {
  return zpl
    .replace(/\^(DF|XF|IS|IL|ID)(?![A-Za-z]:)/g, "^$1R:")
    .replace(/(~DG|\^XG)R:([A-Za-z0-9_]+)(?=[,^~\r\n])/g, "$1R:$2.GRF");
}

(async () => {
  const [file, prefix, width, height, dpmm] = process.argv.slice(2);
  const { api } = await ready;
  const zpl = spellOutDefaults(fs.readFileSync(file, "latin1"));
  const labels = await api.zplToBase64MultipleAsync(zpl, Number(width), Number(height), Number(dpmm));
  labels.forEach((label, i) => fs.writeFileSync(`${prefix}-${i}.png`, Buffer.from(label, "base64")));
  console.log(labels.length);
  process.exit(0);
})().catch((error) => {
  console.error(String(error));
  process.exit(1);
});
